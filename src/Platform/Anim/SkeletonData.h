#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Resources/Resources.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Our own small skeletal-animation data ("Spine/CountDown/daojishi_1_SkeletonData" ->
// assets/Spine/CountDown/daojishi_1_SkeletonData.skel): named animations, each with a duration
// and what it shows while it plays. The look is simple (a tinted shape with a label); what the
// game relies on is the names, the durations and the track logic.
//
//   skeleton 1                       (lines starting with '#' are comments)
//   size 200 200
//   color #88CCFF
//   animation stand 1.0 show=pulse
//   animation dead 0.8 show=fade color=#FF6060
class SkeletonData {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::SkeletonData;

    enum class Show { Still, Pulse, Fade, Spin, Flash };

    struct Animation {
        std::string name;
        float duration = 1.0f;
        Show show = Show::Still;
        std::optional<Color> color;
    };

    SkeletonData(std::string iName, Vec2 iSize, Color iColor, std::vector<Animation> iAnimations);

    const std::string& Name() const { return name; }
    Vec2 Size() const { return size; }
    Color BaseColor() const { return color; }
    const std::vector<Animation>& Animations() const { return animations; }
    // nullptr for a name the data does not have.
    const Animation* FindAnimation(std::string_view iName) const;

    // Throws std::runtime_error naming the source and line.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view iText, std::string iName,
                                                     const std::string& iSource);
    static std::shared_ptr<const SkeletonData> FromFile(const std::filesystem::path& iFile, std::string_view iPath);
    // The file text for data like this (the stand-in generator writes it).
    std::string Serialize() const;

    static const char* ShowName(Show iShow);

private:
    std::string name;
    Vec2 size;
    Color color;
    std::vector<Animation> animations;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace Platform
