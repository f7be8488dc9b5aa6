/*
 * Turns code points into advances, font metrics and glyph pictures through SDL_ttf. A request has
 * its size clamped, is resolved to a face by Choose or Primary, and is then answered from a cache
 * or from the font that Open prepares. Open hands out shared fonts: a later call for the same face
 * may change the size or outline of one already returned, so a pointer should be used before the
 * next such call. Glyph pictures belong to the cache and live until Trim or the destructor frees
 * them.
 */
#include "Platform/Text/TtfTextBackend.h"

#include "Platform/Core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {
namespace {

constexpr int kMinSize = 1;
// Must stay below 1024, because GlyphKey gives the size 10 bits.
constexpr int kMaxSize = 1000;
// Rendered glyphs kept before the cache starts over (a long session with many sizes).
constexpr size_t kMaxGlyphs = 20000;

// Fits the 7 bits (at most 127) that GlyphKey has for the outline.
constexpr int kMaxOutline = 64;

int ClampSize(int iSize) { return std::clamp(iSize, kMinSize, kMaxSize); }

// Face (12 bits), size (10), outline (7) and code point (21) in one number.
uint64_t GlyphKey(int iFace, int iSize, int iOutline, char32_t iCodepoint) {
    // The code point fills bits 0 to 20, the outline starts at bit 21, the size at 28 and the face
    // at 38. Face 1, size 20, no outline and 'A' (65) give (1 << 38) + (20 << 28) + 65. Only the
    // code point is masked, so a size or outline beyond its width would spill into the next field
    // and collide with other keys.
    return (static_cast<uint64_t>(iFace) << 38) | (static_cast<uint64_t>(iSize) << 28) |
           (static_cast<uint64_t>(iOutline) << 21) | (static_cast<uint64_t>(iCodepoint) & 0x1FFFFF);
}

uint64_t FontKey(int iFace, int iSize, int iOutline) { return GlyphKey(iFace, iSize, iOutline, 0); }

// Characters that have an advance but no picture. 0x00A0 is the no-break space and 0x3000 the
// ideographic space.
bool IsBlank(char32_t iCodepoint) {
    return iCodepoint == U' ' || iCodepoint == U'\t' || iCodepoint == U'\n' || iCodepoint == U'\r' ||
           iCodepoint == 0x00A0 || iCodepoint == 0x3000;
}

}  // namespace

// SDL_ttf counts its starts: every backend holds one of its own, so replacing a backend by
// another (the old one quits after the new one started) leaves the library running.
TtfTextBackend::TtfTextBackend() {
    // After a failed start initedTtf stays false, so the destructor does not give back a start
    // this backend never got.
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    initedTtf = true;
}

TtfTextBackend::~TtfTextBackend() {
    // The cache owns these surfaces; the GlyphImage copies handed out by Glyph only point at them.
    // Fonts are closed before TTF_Quit because they need the library still running.
    for (auto& [key, glyph] : glyphs) {
        SDL_FreeSurface(const_cast<SDL_Surface*>(glyph.surface));
    }
    for (auto& [key, open] : fonts) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
    if (initedTtf) {
        TTF_Quit();
    }
}

int TtfTextBackend::FaceId(const Font::Face& iFace) {
    auto file = faceIds.find(iFace.file.native());
    if (file == faceIds.end()) {
        file = faceIds.emplace(iFace.file.native(), std::map<long, int>{}).first;
    }
    // The candidate id is the size of faces before the push, which is the position the new face
    // then takes, so faces[id] is the face with that id. A known file and index keep their old id.
    const auto [it, added] = file->second.try_emplace(iFace.index, static_cast<int>(faces.size()));
    if (added) {
        faces.push_back(iFace);
    }
    return it->second;
}

TTF_Font* TtfTextBackend::Open(int iFace, int iSize, int iOutline) {
    // Size 0 and an outline of 0 or 1 make this key name a slot rather than an exact font.
    // Outlines 2 and 5 of one face share a slot, as do sizes 20 and 40.
    const uint64_t key = FontKey(iFace, 0, iOutline > 0 ? 1 : 0);
    if (auto it = fonts.find(key); it != fonts.end()) {
        OpenFont& open = it->second;
        // A failed open is remembered as null, so the file is not tried again for each character.
        if (open.font == nullptr) {
            return nullptr;
        }
        // The same glyphs as a font opened at that size and outline; SDL_ttf drops its own cache.
        if (open.size != iSize) {
            // open.size changes only after success, so a failed change is tried again by the next
            // call.
            if (TTF_SetFontSize(open.font, iSize) != 0) {
                return nullptr;
            }
            open.size = iSize;
        }
        if (open.outline != iOutline) {
            TTF_SetFontOutline(open.font, iOutline);
            open.outline = iOutline;
        }
        return open.font;
    }
    const Font::Face& face = faces.at(static_cast<size_t>(iFace));
    TTF_Font* font = nullptr;
    if (TTF_WasInit() != 0) {
        font = TTF_OpenFontIndex(face.file.c_str(), iSize, face.index);
    }
    if (font == nullptr) {
        // The plain and the outlined slot of a face can both fail; the set of reported ids keeps
        // that to one log line per face.
        if (reported.insert(iFace).second) {
            Log::Error("text: cannot open font " + face.file.string() + " face " + std::to_string(face.index) + ": " +
                       TTF_GetError());
        }
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 0);  // layout places every glyph itself
        if (iOutline > 0) {
            TTF_SetFontOutline(font, iOutline);
        }
    }
    fonts.emplace(key, OpenFont{font, iSize, iOutline});
    return font;
}

// Finds the first face of the chain that opens, and leaves its plain font set to iSize.
int TtfTextBackend::Primary(const Font& iFont, int iSize) {
    for (const Font::Face& face : iFont.Faces()) {
        const int id = FaceId(face);
        if (Open(id, iSize, 0) != nullptr) {
            return id;
        }
    }
    return -1;
}

int TtfTextBackend::Choose(const Font& iFont, char32_t iCodepoint, int iSize) {
    for (const Font::Face& face : iFont.Faces()) {
        const int id = FaceId(face);
        // Size and outline are left at 0 because whether a face has a character does not depend on
        // them. One answer therefore serves every size, and a face that does not open is stored as
        // not having it.
        const uint64_t key = GlyphKey(id, 0, 0, iCodepoint);
        auto it = provided.find(key);
        if (it == provided.end()) {
            TTF_Font* font = Open(id, iSize, 0);
            const bool has = font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(iCodepoint)) != 0;
            it = provided.emplace(key, has).first;
        }
        if (it->second) {
            return id;
        }
    }
    // No face has the character, so the first usable one draws whatever it shows for a missing
    // glyph.
    return Primary(iFont, iSize);
}

bool TtfTextBackend::CanOpen(const Font& iFont) { return Primary(iFont, 20) >= 0; }

// Unlike Choose, this has no fallback, and it returns a position in this font's chain, not an id
// from FaceId.
int TtfTextBackend::FaceFor(const Font& iFont, char32_t iCodepoint) {
    for (size_t i = 0; i < iFont.Faces().size(); ++i) {
        TTF_Font* font = Open(FaceId(iFont.Faces()[i]), 20, 0);
        if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(iCodepoint)) != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Every surface goes at once, so GlyphImages obtained earlier must no longer be in use. Glyph
// itself never trims, which keeps the pictures gathered for one text valid while it is drawn.
// Fonts, advances and character lookups are kept.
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
    const int face = Choose(iFont, iCodepoint, size);
    if (face < 0) {
        // With no usable font, text still takes up room: half the size, so 15 for size 30.
        return static_cast<float>(size) * 0.5f;
    }
    const uint64_t key = GlyphKey(face, size, 0, iCodepoint);
    if (auto it = advances.find(key); it != advances.end()) {
        return it->second;
    }
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int advance = 0;
    float result = static_cast<float>(size) * 0.5f;
    // Choose may answer from its table without touching the font, so Open is what sets the size
    // here.
    if (TTF_GlyphMetrics32(Open(face, size, 0), static_cast<Uint32>(iCodepoint), &minx, &maxx, &miny, &maxy,
                           &advance) == 0) {
        result = static_cast<float>(advance);
    }
    advances.emplace(key, result);
    return result;
}

FontMetrics TtfTextBackend::Metrics(const Font& iFont, int iSize) {
    const int size = ClampSize(iSize);
    const int face = Primary(iFont, size);
    if (face < 0) {
        return FontMetrics{static_cast<float>(size) * 0.8f, static_cast<float>(size) * 1.2f};
    }
    TTF_Font* font = Open(face, size, 0);
    return FontMetrics{static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

GlyphImage TtfTextBackend::Glyph(const Font& iFont, char32_t iCodepoint, int iSize, int iOutline) {
    if (IsBlank(iCodepoint)) {
        return {};
    }
    const int size = ClampSize(iSize);
    const int outline = std::clamp(iOutline, 0, kMaxOutline);
    const int face = Choose(iFont, iCodepoint, size);
    const int primary = Primary(iFont, size);
    if (face < 0 || primary < 0) {
        return {};
    }
    const uint64_t key = GlyphKey(face, size, outline, iCodepoint);
    if (auto it = glyphs.find(key); it != glyphs.end()) {
        return it->second;
    }
    // With an outline these are two separate slots, so preparing the second leaves the first
    // unoutlined. Without one, both are the same font.
    TTF_Font* fill = Open(face, size, 0);
    TTF_Font* font = Open(face, size, outline);
    GlyphImage image;
    if (fill != nullptr && font != nullptr) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(iCodepoint), white);
        if (rendered != nullptr) {
            // The intermediate surface is freed whether or not the conversion works; if it fails,
            // the image has no surface.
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
            // Only a glyph reaching left of its origin moves the picture: minx -2 gives -2, minx 3
            // gives 0.
            image.offsetX = std::min(0, minx);
        }
        // Baselines of fallback faces line up with the primary face's.
        image.offsetY = TTF_FontAscent(Open(primary, size, 0)) - TTF_FontAscent(fill);
        // The outline widens the picture on every side, so its corner moves up and left. With
        // outline 3, an offsetX of -2 becomes -5.
        if (outline > 0) {
            image.offsetX -= outline;
            image.offsetY -= outline;
        }
    }
    // Failures are stored as well, so a glyph that cannot be drawn is not rendered again on every
    // request.
    glyphs.emplace(key, image);
    return image;
}

}  // namespace Platform
