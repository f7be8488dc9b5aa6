#include "Platform/Text/TtfTextBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Platform {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 1000;
// Rendered glyphs kept before the cache starts over (a long session with many sizes).
constexpr size_t kMaxGlyphs = 20000;

int ClampSize(int iSize) { return std::clamp(iSize, kMinSize, kMaxSize); }

bool IsBlank(char32_t iCodepoint) {
    return iCodepoint == U' ' || iCodepoint == U'\t' || iCodepoint == U'\n' || iCodepoint == U'\r' ||
           iCodepoint == 0x00A0 || iCodepoint == 0x3000;
}

}  // namespace

TtfTextBackend::TtfTextBackend() {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            std::cerr << "text: SDL_ttf could not start: " << TTF_GetError() << '\n';
            return;
        }
        initedTtf = true;
    }
}

TtfTextBackend::~TtfTextBackend() {
    for (auto& [key, glyph] : glyphs) {
        SDL_FreeSurface(const_cast<SDL_Surface*>(glyph.surface));
    }
    for (auto& [key, font] : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (initedTtf) {
        TTF_Quit();
    }
}

TTF_Font* TtfTextBackend::Open(const Font::Face& iFace, int iSize, int iOutline) {
    const FaceKey key{iFace.file.string(), iFace.index, iSize, iOutline};
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (TTF_WasInit() != 0) {
        font = TTF_OpenFontIndex(iFace.file.c_str(), iSize, iFace.index);
    }
    if (font == nullptr) {
        if (reported.insert(iFace.file.string()).second) {
            std::cerr << "text: cannot open font " << iFace.file << " face " << iFace.index << ": "
                      << TTF_GetError() << '\n';
        }
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 0);  // layout places every glyph itself
        if (iOutline > 0) {
            TTF_SetFontOutline(font, iOutline);
        }
    }
    fonts.emplace(key, font);
    return font;
}

const Font::Face* TtfTextBackend::Primary(const Font& iFont, int iSize) {
    for (const Font::Face& face : iFont.Faces()) {
        if (Open(face, iSize, 0) != nullptr) {
            return &face;
        }
    }
    return nullptr;
}

const Font::Face* TtfTextBackend::Choose(const Font& iFont, char32_t iCodepoint, int iSize) {
    for (const Font::Face& face : iFont.Faces()) {
        const auto key = std::make_tuple(face.file.string(), face.index, iCodepoint);
        auto it = provided.find(key);
        if (it == provided.end()) {
            TTF_Font* font = Open(face, iSize, 0);
            const bool has = font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(iCodepoint)) != 0;
            it = provided.emplace(key, has).first;
        }
        if (it->second) {
            return &face;
        }
    }
    return Primary(iFont, iSize);
}

bool TtfTextBackend::CanOpen(const Font& iFont) { return Primary(iFont, 20) != nullptr; }

int TtfTextBackend::FaceFor(const Font& iFont, char32_t iCodepoint) {
    for (size_t i = 0; i < iFont.Faces().size(); ++i) {
        TTF_Font* font = Open(iFont.Faces()[i], 20, 0);
        if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(iCodepoint)) != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TtfTextBackend::Trim() {
    if (glyphs.size() < kMaxGlyphs) {
        return;
    }
    for (auto& [key, glyph] : glyphs) {
        SDL_FreeSurface(const_cast<SDL_Surface*>(glyph.surface));
    }
    glyphs.clear();
}

float TtfTextBackend::Advance(const Font& iFont, char32_t iCodepoint, int iSize) {
    const int size = ClampSize(iSize);
    const Font::Face* face = Choose(iFont, iCodepoint, size);
    if (face == nullptr) {
        return static_cast<float>(size) * 0.5f;
    }
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(Open(*face, size, 0), static_cast<Uint32>(iCodepoint), &minx, &maxx, &miny, &maxy,
                           &advance) != 0) {
        return static_cast<float>(size) * 0.5f;
    }
    return static_cast<float>(advance);
}

FontMetrics TtfTextBackend::Metrics(const Font& iFont, int iSize) {
    const int size = ClampSize(iSize);
    const Font::Face* face = Primary(iFont, size);
    if (face == nullptr) {
        return FontMetrics{static_cast<float>(size) * 0.8f, static_cast<float>(size) * 1.2f};
    }
    TTF_Font* font = Open(*face, size, 0);
    return FontMetrics{static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

GlyphImage TtfTextBackend::Glyph(const Font& iFont, char32_t iCodepoint, int iSize, int iOutline) {
    if (IsBlank(iCodepoint)) {
        return {};
    }
    const int size = ClampSize(iSize);
    const int outline = std::clamp(iOutline, 0, 64);
    const Font::Face* face = Choose(iFont, iCodepoint, size);
    const Font::Face* primary = Primary(iFont, size);
    if (face == nullptr || primary == nullptr) {
        return {};
    }
    const GlyphKey key{face->file.string(), face->index, size, outline, iCodepoint};
    if (auto it = glyphs.find(key); it != glyphs.end()) {
        return it->second;
    }
    TTF_Font* fill = Open(*face, size, 0);
    TTF_Font* font = Open(*face, size, outline);
    GlyphImage image;
    if (fill != nullptr && font != nullptr) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(iCodepoint), white);
        if (rendered != nullptr) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            image.surface = argb;
        }
        int minx = 0;
        int maxx = 0;
        int miny = 0;
        int maxy = 0;
        int advance = 0;
        if (TTF_GlyphMetrics32(fill, static_cast<Uint32>(iCodepoint), &minx, &maxx, &miny, &maxy, &advance) == 0) {
            image.offsetX = std::min(0, minx);
        }
        // Baselines of fallback faces line up with the primary face's.
        image.offsetY = TTF_FontAscent(Open(*primary, size, 0)) - TTF_FontAscent(fill);
        if (outline > 0) {
            image.offsetX -= outline;
            image.offsetY -= outline;
        }
    }
    glyphs.emplace(key, image);
    return image;
}

}  // namespace Platform
