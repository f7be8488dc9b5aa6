#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Resources/Resources.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Our own small skeletal-animation data ("Spine/CountDown/daojishi_1_SkeletonData" ->
// assets/Spine/CountDown/daojishi_1_SkeletonData.skel): named animations, each with a duration
// and what it shows while it plays. What the game relies on is the names, the durations and the
// track logic; the look is either the plain one (a tinted shape with a label, "show=") or parts.
//
//   skeleton 1                       (lines starting with '#' are comments)
//   size 200 200
//   color #88CCFF
//   animation stand 1.0 show=pulse
//   animation dead 0.8 show=fade color=#FF6060
//
// Parts are pictures drawn in file order: a resource path (image=) or one of the format's own
// shapes (shape=circle|ring|star|streak|glow, white, tinted by color=). A part's pivot is the
// point of its picture (fractions, 0,0 bottom left) placed at its position and turned around:
//
//   part core shape=glow size=120x120 [pivot=0.5,0.5] [at=0,0] [rotate=0] [scale=1|sx,sy]
//        [alpha=1] [color=#RRGGBB]
//   part hero image=UI/Chess/Chara/101 size=150x150 pivot=0.5,0
//
// Tracks animate a part during one animation: keys are "seconds=value[:ease]" in increasing time
// (ease linear|in|out|inout|step shapes the way from the key before). Translate adds to the
// position, rotate (degrees) to the turn, scale and alpha multiply, tint replaces the colour.
// Before its first key a track holds the first value, after its last the last.
//
//   track stand core scale 0=1 0.5=1.1:inout 1=1:inout
//   track dead core translate 0=0,0 0.8=0,-60:in
//   track dead core tint 0=#FFFFFF 0.8=#FF0000
class SkeletonData {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::SkeletonData;

    enum class Show { Still, Pulse, Fade, Spin, Flash };

    enum class Shape { Image, Circle, Ring, Star, Streak, Glow };
    enum class Property { Translate, Rotate, Scale, Alpha, Tint };
    enum class Ease { Linear, In, Out, InOut, Step };

    struct Part {
        std::string name;
        Shape shape = Shape::Circle;
        std::string image;  // the resource path of a Shape::Image part
        Vec2 size{100, 100};
        Vec2 pivot{0.5f, 0.5f};
        Vec2 position;
        float rotation = 0;  // degrees, counter-clockwise
        Vec2 scale{1, 1};
        float alpha = 1;
        Color color = Color::White();
    };

    struct Key {
        float time = 0;
        std::array<float, 3> value{};  // x,y; degrees; sx,sy; alpha; r,g,b
        Ease ease = Ease::Linear;
    };

    struct Track {
        int part = 0;
        Property property = Property::Translate;
        std::vector<Key> keys;
    };

    struct Animation {
        std::string name;
        float duration = 1.0f;
        Show show = Show::Still;
        std::optional<Color> color;
        std::vector<Track> tracks;
    };

    // Where a part is at one time of an animation.
    struct Pose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        float alpha = 1;
        Color color = Color::White();
    };

    SkeletonData(std::string iName, Vec2 iSize, Color iColor, std::vector<Animation> iAnimations,
                 std::vector<Part> iParts = {});

    const std::string& Name() const { return name; }
    Vec2 Size() const { return size; }
    Color BaseColor() const { return color; }
    const std::vector<Animation>& Animations() const { return animations; }
    // nullptr for a name the data does not have.
    const Animation* FindAnimation(std::string_view iName) const;
    const std::vector<Part>& Parts() const { return parts; }
    bool HasParts() const { return !parts.empty(); }
    // Part iPart's pose iTime seconds into iAnimation (its setup pose without an animation).
    Pose PoseAt(int iPart, const Animation* iAnimation, float iTime) const;

    // Throws std::runtime_error naming the source and line.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view iText, std::string iName,
                                                     const std::string& iSource);
    static std::shared_ptr<const SkeletonData> FromFile(const std::filesystem::path& iFile, std::string_view iPath);
    // The file text for data like this (the stand-in generator writes it).
    std::string Serialize() const;

    static const char* ShowName(Show iShow);
    static const char* ShapeName(Shape iShape);
    static const char* PropertyName(Property iProperty);
    static const char* EaseName(Ease iEase);
    // 0..1 along a key's way for a fraction iT of it.
    static float Eased(Ease iEase, float iT);

private:
    std::string name;
    Vec2 size;
    Color color;
    std::vector<Animation> animations;
    std::vector<Part> parts;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace Platform
