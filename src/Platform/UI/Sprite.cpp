/*
 * Builds sprites from image files, plain colours or, as a labelled checkerboard, from a path
 * alone. Each factory makes an SDL surface and hands it to the constructor, which takes it over,
 * brings it to ARGB8888 and draws a fresh id. From then on the shared pointer in the sprite frees
 * the pixels. File loading tries the quick PNG decoder first and SDL_image second, and throws when
 * both give nothing.
 */
#include "Platform/UI/Sprite.h"

#include "Platform/Render/PngDecoder.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/Text/RichText.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/Text/TextRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <map>
#include <vector>

namespace Platform {
namespace {

// Atomic, so sprites made on different threads still get different ids; counting starts at 1.
std::atomic<uint64_t> gNextId{1};

// Consumes its argument: the surface comes back as it is or is freed after conversion, so callers
// may use only the result. Null means null input or a failed conversion.
SDL_Surface* ToArgb(SDL_Surface* iSurface) {
    if (iSurface == nullptr) {
        return nullptr;
    }
    if (iSurface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return iSurface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(iSurface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(iSurface);
    return converted;
}

// The file's bytes, or nothing when it cannot be read (the general loader then says why).
std::vector<uint8_t> ReadBytes(const std::filesystem::path& iFile) {
    // Opened at the end so that tellg gives the size; an empty file counts as unreadable.
    std::ifstream in(iFile, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
    return bytes;
}

}  // namespace

// Owns iSurface from here on. A null or unconvertible surface becomes a single opaque white pixel,
// so surface is non-null once construction succeeds.
Sprite::Sprite(std::string iName, SDL_Surface* iSurface, bool iPlaceholder)
    : name(std::move(iName)), id(gNextId++), placeholder(iPlaceholder) {
    SDL_Surface* pixels = ToArgb(iSurface);
    if (pixels == nullptr) {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pixels == nullptr) {
            throw Resources::ResourceError("sprite \"" + name + "\": out of memory");
        }
        SDL_FillRect(pixels, nullptr, 0xFFFFFFFFu);
    }
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_BLEND);
    surface = std::shared_ptr<SDL_Surface>(pixels, SDL_FreeSurface);
}

Vec2 Sprite::Size() const { return Vec2(static_cast<float>(surface->w), static_cast<float>(surface->h)); }
int Sprite::Width() const { return surface->w; }
int Sprite::Height() const { return surface->h; }

std::shared_ptr<const Sprite> Sprite::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    const std::vector<uint8_t> bytes = ReadBytes(iFile);
    // A null result falls through to IMG_Load, which opens the file again by its path.
    if (SDL_Surface* quick = PngDecoder::Decode(bytes.data(), bytes.size())) {
        return std::make_shared<Sprite>(ResourceName(iPath), quick);
    }
    SDL_Surface* loaded = IMG_Load(iFile.c_str());
    if (loaded == nullptr) {
        throw Resources::ResourceError("sprite \"" + std::string(iPath) + "\": cannot decode " + iFile.string() +
                                       ": " + IMG_GetError());
    }
    return std::make_shared<Sprite>(ResourceName(iPath), loaded);
}

std::shared_ptr<const Sprite> Sprite::Solid(std::string iName, int iWidth, int iHeight, Color iColor) {
    // Sizes below 1 are raised, so 0 x 5 gives 1 x 5. If the allocation fails, the constructor
    // receives null and puts in its white pixel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, iWidth), std::max(1, iHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, ChannelToByte(iColor.r), ChannelToByte(iColor.g),
                                 ChannelToByte(iColor.b), ChannelToByte(iColor.a)));
    }
    return std::make_shared<Sprite>(std::move(iName), surface);
}

std::shared_ptr<const Sprite> Sprite::Placeholder(std::string_view iPath) {
    // Kept for the whole run, so a path asked for twice yields the same sprite. std::less<> lets
    // find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> made;
    if (auto it = made.find(iPath); it != made.end()) {
        return it->second;
    }
    constexpr int kSize = 96;
    constexpr int kCell = 12;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        throw Resources::ResourceError("placeholder sprite: out of memory");
    }
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < kSize; y += kCell) {
        for (int x = 0; x < kSize; x += kCell) {
            SDL_Rect cell{x, y, kCell, kCell};
            // x and y are multiples of kCell, so the division is exact: (12, 0) gives 1, black;
            // (12, 12) gives 2, magenta.
            SDL_FillRect(surface, &cell, ((x + y) / kCell) % 2 == 0 ? magenta : black);
        }
    }
    const std::string name = ResourceName(iPath);
    // The label is a help, not a requirement: a missing font leaves the checkerboard alone.
    try {
        TextBackend& backend = TextBackend::Current();
        TextLayoutSettings settings;
        settings.fontSize = 14;
        settings.alignment = TextAnchor::MiddleCenter;
        settings.width = kSize;
        settings.height = kSize;
        const TextLayoutResult layout = TextLayout::Layout(RichText::Plain(name), *Font::Default(), settings, backend);
        TextRenderStyle style;
        style.outline = true;
        style.outlineWidth = 2.0f;
        const RenderedText label = TextRenderer::Render(layout, *Font::Default(), style, backend);
        if (label.surface) {
            // The layout box is as large as the surface, so the label's offsets serve directly as
            // pixel positions; SDL cuts off what sticks out.
            SDL_Rect at{label.left, label.top, label.surface->w, label.surface->h};
            SDL_BlitSurface(label.surface.get(), nullptr, surface, &at);
        }
    } catch (const std::exception&) {
    }
    // Already ARGB8888, so the constructor adopts this surface without a copy.
    auto sprite = std::make_shared<Sprite>(name, surface, true);
    made.emplace(std::string(iPath), sprite);
    return sprite;
}

}  // namespace Platform
