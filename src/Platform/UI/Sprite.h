#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace Platform {

// A picture resource ("UI/Chess/Chara/BG_Gray" -> assets/UI/Chess/Chara/BG_Gray.png). Its name is
// the path's last segment, which the game compares (portraits, head pictures); its size in
// pixels is what an image's native size takes.
class Sprite {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::Sprite;

    // Takes ownership of iSurface (converted to ARGB8888).
    Sprite(std::string iName, SDL_Surface* iSurface, bool iPlaceholder = false);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name; }
    Vec2 Size() const;
    int Width() const;
    int Height() const;
    // Straight-alpha ARGB8888 pixels; never null. Shared so that a render context can keep the
    // texture made from it exactly as long as the picture lives.
    SDL_Surface* Surface() const { return surface.get(); }
    const std::shared_ptr<SDL_Surface>& SharedSurface() const { return surface; }
    // Unique for the life of the process, for texture caches keyed by picture.
    uint64_t Id() const { return id; }
    // A drawn stand-in for a picture that was asked for and does not exist.
    bool IsPlaceholder() const { return placeholder; }

    // Throws Resources::ResourceError when the file is not a picture.
    static std::shared_ptr<const Sprite> FromFile(const std::filesystem::path& iFile, std::string_view iPath);
    // A magenta and black checkerboard with a frame, labelled with the missing path's name;
    // the same picture for the same name.
    static std::shared_ptr<const Sprite> Placeholder(std::string_view iPath);
    // A plain picture of one colour (tests, generated art).
    static std::shared_ptr<const Sprite> Solid(std::string iName, int iWidth, int iHeight, Color iColor);

private:
    std::string name;
    std::shared_ptr<SDL_Surface> surface;
    uint64_t id;
    bool placeholder;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Platform
