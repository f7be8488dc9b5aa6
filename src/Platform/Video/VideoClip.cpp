/*
 * Turns a short key=value manifest into an immutable clip and paints any of its frames on demand.
 * FromFile feeds the file's text to Parse, which checks the keys, fills in defaults and hands the
 * values to the constructor, where the ranges are checked once more. DrawFrame keeps no state
 * between calls: a picture depends only on the frame number, the base colour and the surface's
 * size, so frames can be drawn in any order.
 */
#include "Platform/Video/VideoClip.h"

#include "Platform/Resources/KeyValueFile.h"
#include "Platform/Resources/TextAsset.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace Platform {

VideoClip::VideoClip(std::string iName, int iFrameCount, float iFps, int iWidth, int iHeight, Color iColor)
    : name(std::move(iName)), frameCount(iFrameCount), fps(iFps), width(iWidth), height(iHeight), color(iColor) {
    // The negated comparison also rejects a NaN fps. DrawFrame's clamp needs at least one frame,
    // and Length divides by fps.
    if (frameCount < 1 || !(fps > 0.0f) || width < 1 || height < 1) {
        throw std::runtime_error("video clip \"" + name + "\": frames, fps and size must be positive");
    }
}

void VideoClip::DrawFrame(int iFrame, SDL_Surface& ioTarget) const {
    const int frame = std::clamp(iFrame, 0, frameCount - 1);
    // Dividing by the last index fills the bar exactly on the final frame: with 48 frames, frame
    // 47 gives 47/47 = 1. A one-frame clip counts as complete, which avoids 0/0.
    const float progress = frameCount > 1 ? static_cast<float>(frame) / static_cast<float>(frameCount - 1) : 1.0f;
    // A slow pulse of the base colour, a bar that fills with the clip and a block that crosses it.
    const float pulse = 0.75f + 0.25f * static_cast<float>(frame % 12) / 11.0f;
    SDL_FillRect(&ioTarget, nullptr,
                 SDL_MapRGBA(ioTarget.format, ChannelToByte(color.r * pulse), ChannelToByte(color.g * pulse),
                             ChannelToByte(color.b * pulse), 255));
    const int barHeight = std::max(2, ioTarget.h / 20);
    SDL_Rect bar{0, ioTarget.h - barHeight, static_cast<int>(static_cast<float>(ioTarget.w) * progress), barHeight};
    SDL_FillRect(&ioTarget, &bar, SDL_MapRGBA(ioTarget.format, 255, 255, 255, 255));
    const int block = std::max(4, std::min(ioTarget.w, ioTarget.h) / 6);
    // The travel excludes the block's own width, so it ends flush with the right edge: at 320x180
    // the block is 30 wide and moves from x = 0 to 290.
    SDL_Rect mover{static_cast<int>(static_cast<float>(ioTarget.w - block) * progress), (ioTarget.h - block) / 2,
                   block, block};
    SDL_FillRect(&ioTarget, &mover, SDL_MapRGBA(ioTarget.format, 20, 20, 20, 255));
}

std::shared_ptr<const VideoClip> VideoClip::Parse(std::string_view iText, std::string iName,
                                                  const std::string& iSource) {
    const KeyValueFile file = KeyValueFile::Parse(iText, iSource);
    // Keys are checked before any value is read, so a misspelt key fails instead of quietly
    // leaving its default in place.
    for (const auto& [key, value] : file.Values()) {
        if (key != "frames" && key != "fps" && key != "size" && key != "color") {
            throw std::runtime_error(iSource + ": unknown key \"" + key + "\"");
        }
    }
    const int frames = file.GetInt("frames", 48, 1, 100000);
    const float fps = file.GetFloat("fps", 24.0f, 0.1f, 240.0f);
    std::pair<int, int> size{320, 180};
    if (auto text = file.Get("size")) {
        auto parsed = KeyValueFile::ParseSize(*text);
        if (!parsed || parsed->first > 4096 || parsed->second > 4096) {
            throw std::runtime_error(iSource + ": size \"" + *text + "\" is not WxH up to 4096x4096");
        }
        size = *parsed;
    }
    Color color = Color::FromRgb(0x335577);
    if (auto text = file.Get("color")) {
        auto parsed = KeyValueFile::ParseColor(*text);
        if (!parsed) {
            throw std::runtime_error(iSource + ": color \"" + *text + "\" is not #RRGGBB");
        }
        color = *parsed;
    }
    return std::make_shared<VideoClip>(std::move(iName), frames, fps, size.first, size.second, color);
}

std::shared_ptr<const VideoClip> VideoClip::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    // The resource path supplies the clip's name, while the file path becomes the source quoted in
    // error messages.
    return ParseWholeFile(iFile, [&](const std::string& iText) { return Parse(iText, ResourceName(iPath), iFile.string()); });
}

}  // namespace Platform
