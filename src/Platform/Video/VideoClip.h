#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Resources/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace Platform {

// A video resource ("UI/Videos/Intro" -> assets/UI/Videos/Intro.video). We ship no codec: a clip
// is a manifest (frames, fps, size, colour as key=value lines) whose pictures are drawn
// procedurally, so that players, frame counters and the dialogue's video panel behave as with
// real footage.
class VideoClip {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::VideoClip;

    VideoClip(std::string iName, int iFrameCount, float iFps, int iWidth, int iHeight, Color iColor);

    const std::string& Name() const { return name; }
    int FrameCount() const { return frameCount; }
    float Fps() const { return fps; }
    int Width() const { return width; }
    int Height() const { return height; }
    Color BaseColor() const { return color; }
    float Length() const { return static_cast<float>(frameCount) / fps; }

    // Draws frame iFrame (clamped to the clip) into iTarget, a Width() x Height() ARGB8888 surface.
    void DrawFrame(int iFrame, SDL_Surface& ioTarget) const;

    // Throws std::runtime_error naming the file and line for a bad manifest.
    static std::shared_ptr<const VideoClip> Parse(std::string_view iText, std::string iName, const std::string& iSource);
    static std::shared_ptr<const VideoClip> FromFile(const std::filesystem::path& iFile, std::string_view iPath);

private:
    std::string name;
    int frameCount;
    float fps;
    int width;
    int height;
    Color color;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

}  // namespace Platform
