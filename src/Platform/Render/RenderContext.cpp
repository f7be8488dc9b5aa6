/*
 * Draws pictures, fills and fans given in world coordinates, either through an SDL renderer or by
 * writing pixels straight into an ARGB8888 surface. Each draw turns its corners into target space
 * and, if DrawDirectlyInto has accepted a surface, tries the pixel routines first; these return
 * false when they can't take the job, and the renderer then does it. Pixel routines flush the
 * renderer before writing, so both ways keep one drawing order. Clips form a stack that Drawable
 * applies to pixel writes and ApplyClip to the renderer. Textures and presampled pictures are
 * cached between frames, and CollectTextures, called once a frame, drops those whose picture has
 * died.
 */
#include "Platform/Render/RenderContext.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

namespace {

SDL_Color ToSdl(Color iColor) {
    return {ChannelToByte(iColor.r), ChannelToByte(iColor.g), ChannelToByte(iColor.b), ChannelToByte(iColor.a)};
}

// Absorbs float rounding: a thousandth of a pixel, or of a texel in DrawPictureRegion, counts as
// equal.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Corners in target space (y down) form an axis-aligned rectangle.
bool AxisAligned(const SDL_FPoint (&p)[4]) {
    // The corners run bottom-left, bottom-right, top-right, top-left. A half turn still passes and
    // shows up as mirrored both ways; a quarter turn fails, since its first edge is vertical.
    return Near(p[0].y, p[1].y) && Near(p[1].x, p[2].x) && Near(p[2].y, p[3].y) && Near(p[3].x, p[0].x);
}

// Two triangles sharing the diagonal from corner 0 to corner 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The box an axis-aligned quad covers (target space).
SDL_FRect BoxOf(const SDL_FPoint (&p)[4]) {
    // For an axis-aligned quad, corners 0 and 1 give the width and 0 and 3 the height. Min and max
    // keep the size positive when the quad is mirrored.
    const float x0 = std::fmin(p[0].x, p[1].x);
    const float x1 = std::fmax(p[0].x, p[1].x);
    const float y0 = std::fmin(p[0].y, p[3].y);
    const float y1 = std::fmax(p[0].y, p[3].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// SDL's blending of a straight-alpha colour over the target (SDL_BLENDMODE_BLEND), in bytes.
inline Uint32 Blend(Uint32 iDest, Uint32 iR, Uint32 iG, Uint32 iB, Uint32 iA) {
    // Each share is divided and truncated on its own: 200 at alpha 128 over 100 gives 100 + 49 =
    // 149, where one common division would give 150. The shares are at most iA and 255 - iA, so no
    // channel passes 255 and spills into its neighbour.
    const Uint32 keep = 255 - iA;
    const Uint32 r = (iR * iA) / 255 + (keep * ((iDest >> 16) & 0xFF)) / 255;
    const Uint32 g = (iG * iA) / 255 + (keep * ((iDest >> 8) & 0xFF)) / 255;
    const Uint32 b = (iB * iA) / 255 + (keep * (iDest & 0xFF)) / 255;
    const Uint32 a = iA + (keep * (iDest >> 24)) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One source pixel (straight alpha) times the tint over the target pixel: transparent ones keep
// the target, opaque ones replace it, the rest blend.
inline void BlendPixel(Uint32& ioDest, Uint32 iSource, SDL_Color iTint) {
    Uint32 a = iSource >> 24;
    // The tint's alpha is applied before the tests below, so an opaque pixel under a translucent
    // tint blends and doesn't replace.
    if (iTint.a != 255) a = a * iTint.a / 255;
    if (a == 0) return;
    Uint32 r = (iSource >> 16) & 0xFF;
    Uint32 g = (iSource >> 8) & 0xFF;
    Uint32 b = iSource & 0xFF;
    if (iTint.r != 255 || iTint.g != 255 || iTint.b != 255) {
        r = r * iTint.r / 255;
        g = g * iTint.g / 255;
        b = b * iTint.b / 255;
    }
    ioDest = a == 255 ? (0xFF000000u | (r << 16) | (g << 8) | b) : Blend(ioDest, r, g, b, a);
}

#if defined(__SSE2__)
// x / 255 in 16-bit lanes, exact for x up to 65280 (every product of two bytes).
inline __m128i Div255(__m128i x) {
    // Avoids a division, which SSE2 lacks for integers. For 255 x 255 = 65025 the sum is 65025 + 1
    // + 254 = 65280, still within 16 bits, and the shift gives 255; 254 gives 0 and 255 gives 1.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes (b, g, r, a each): BlendPixel's result, without its branches (a
// transparent pixel adds nothing and keeps the whole target, an opaque one keeps none of it).
inline __m128i BlendLanes(__m128i iSource, __m128i iDest, __m128i iTint) {
    // Tints all four lanes at once, alpha included; a tint of 255 leaves a lane unchanged. The
    // products reach 65025, which fits a lane read as unsigned, and Div255 shifts in zeros to
    // match.
    const __m128i source = Div255(_mm_mullo_epi16(iSource, iTint));
    // Copies each pixel's alpha, its highest lane, into all four of its lanes, so that one
    // multiplication weighs the whole pixel.
    __m128i alpha = _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    // The target's alpha grows as a + keep x da / 255: the source's alpha lane counts as 255.
    const __m128i colour = _mm_or_si128(_mm_and_si128(source, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                        _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(colour, alpha)), Div255(_mm_mullo_epi16(iDest, keep)));
}
#endif

// BlendPixel over a row: iSource[i] onto ioDest[i].
void BlendRow(Uint32* ioDest, const Uint32* iSource, int iCount, SDL_Color iTint) {
    // The vector loop takes four pixels at a time and BlendPixel the rest. Both must give the same
    // bytes, or the last columns of a row would differ from the others.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Arguments run from the highest lane down, which matches a pixel's bytes b, g, r, a once they
    // are widened to 16 bits.
    const __m128i tint = _mm_set_epi16(iTint.a, iTint.r, iTint.g, iTint.b, iTint.a, iTint.r, iTint.g, iTint.b);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool plain = iTint.r == 255 && iTint.g == 255 && iTint.b == 255 && iTint.a == 255;
    for (; x + 4 <= iCount; x += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iSource + x));
        const __m128i alpha = _mm_and_si128(source, alphaBits);
        // Four transparent pixels leave the target as it is; four opaque ones untinted replace it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        // Opaque pixels under a tint still change, so they take the full blend.
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ioDest + x), source);
            continue;
        }
        const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ioDest + x));
        const __m128i low = BlendLanes(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(dest, zero), tint);
        const __m128i high = BlendLanes(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(dest, zero), tint);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ioDest + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < iCount; ++x) BlendPixel(ioDest[x], iSource[x], iTint);
}

inline Uint32* Row(SDL_Surface& ioSurface, int iY) {
    // The pitch counts bytes and may exceed the row's width, so the offset is added before the
    // cast to pixels. Widening iY first keeps the product from overflowing int on large surfaces.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(ioSurface.pixels) + static_cast<ptrdiff_t>(iY) * ioSurface.pitch);
}

inline const Uint32* Row(const SDL_Surface& iSurface, int iY) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(iSurface.pixels) +
                                           static_cast<ptrdiff_t>(iY) * iSurface.pitch);
}

// Where nearest sampling starts in the picture and how far it moves per target pixel, in 16.16
// steps, for a source span [iStart, iEnd) of iTexels texels drawn over iPixels pixels. Every
// position of the span stays below iTexels, rounding included.
void SourceSteps(double iStart, double iEnd, int iTexels, int iPixels, Uint32& oOrigin, Uint32& oStep) {
    // iStart must not be negative, since it is converted to unsigned, and iPixels must be above 0.
    // Ten texels over 4 pixels give a step of 2.5, and the samples at 1.25, 3.75, 6.25 and 8.75
    // read texels 1, 3, 6 and 8.
    const uint64_t limit = static_cast<uint64_t>(iTexels) << 16;
    uint64_t origin = static_cast<uint64_t>(std::floor(iStart * 65536.0));
    uint64_t step = static_cast<uint64_t>(std::floor((iEnd - iStart) * 65536.0 / iPixels));
    // A span starting at the picture's far edge is pulled back onto the last texel. With origin
    // below limit, lowering the step must end the loop below, at 0 at the latest.
    if (origin >= limit) origin = limit - 1;
    while (step > 0 && origin + static_cast<uint64_t>(iPixels - 1) * step + step / 2 >= limit) --step;
    oOrigin = static_cast<Uint32>(origin);
    oStep = static_cast<Uint32>(step);
}

}  // namespace

// The renderer is borrowed: the destructor frees the textures made from it, not the renderer
// itself.
RenderContext::RenderContext(SDL_Renderer* iRenderer, int iTargetWidth, int iTargetHeight, float iScale)
    : renderer_(iRenderer), targetWidth_(iTargetWidth), targetHeight_(iTargetHeight), scale_(iScale) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// SDL frees a renderer's textures together with the renderer, so this context has to be destroyed
// first.
RenderContext::~RenderContext() {
    for (auto& [key, cached] : textures_) {
        if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
    }
}

void RenderContext::Clear(Color iColor) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(iColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (direct_ != nullptr) {
        // The software renderer clears pixel by pixel; what it still queues lands first.
        SDL_RenderFlush(renderer_);
        const Uint32 pixel = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
        // Row by row, because the pitch may leave padding after each row. The pixel is stored, not
        // blended, so the target also takes the colour's alpha.
        for (int y = 0; y < direct_->h; ++y) std::fill_n(Row(*direct_, y), direct_->w, pixel);
    } else {
        SDL_RenderClear(renderer_);
    }
    // The clip was lifted for the clear; this puts the top of the stack back.
    ApplyClip();
}

void RenderContext::ToTargetCorners(const Quad& iQuad, SDL_FPoint (&oCorners)[4]) const {
    for (int i = 0; i < 4; ++i) {
        const Vec2 t = ToTarget(iQuad.p[i]);
        oCorners[i] = {t.x, t.y};
    }
}

void RenderContext::DrawDirectlyInto(SDL_Surface* iTarget) {
    // Any other format, or a surface that needs locking, turns direct drawing off. The surface is
    // not owned and has to stay valid while it is set. It should be the one the renderer draws
    // into, as the flushes order work on a single target only.
    direct_ = iTarget != nullptr && iTarget->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(iTarget)
                  ? iTarget
                  : nullptr;
}

SDL_Rect RenderContext::Drawable(SDL_Rect iRect) const {
    // Call only with direct_ set. The result lies inside the surface and the current clip, and
    // this is what keeps the pixel loops within memory; callers stop when it is empty.
    SDL_Rect limit{0, 0, direct_->w, direct_->h};
    if (!clips_.empty()) {
        // PushClip stores intersections, so the top entry alone stands for the whole stack.
        const SDL_Rect& clip = clips_.back();
        if (clip.w <= 0 || clip.h <= 0) return {0, 0, 0, 0};
        SDL_Rect both{};
        if (SDL_IntersectRect(&limit, &clip, &both) == SDL_FALSE) return {0, 0, 0, 0};
        limit = both;
    }
    SDL_Rect out{};
    if (SDL_IntersectRect(&limit, &iRect, &out) == SDL_FALSE) return {0, 0, 0, 0};
    return out;
}

bool RenderContext::FillDirect(const SDL_FRect& iBox, SDL_Color iColor) {
    // The result means "dealt with": true also when nothing is visible, false only without a
    // direct surface, so that FillQuad turns to the renderer.
    if (direct_ == nullptr) return false;
    // Whole pixels as the software renderer takes them: truncated, at least one pixel.
    const SDL_Rect box{static_cast<int>(iBox.x), static_cast<int>(iBox.y), std::max(static_cast<int>(iBox.w), 1),
                       std::max(static_cast<int>(iBox.h), 1)};
    // A box 0.4 wide has become 1 by now, so thin lines don't vanish.
    const SDL_Rect area = Drawable(box);
    if (area.w <= 0 || area.h <= 0) return true;
    // Work the renderer still has queued must land now, or it would later paint over these pixels.
    SDL_RenderFlush(renderer_);
    if (iColor.a == 255) {
        const Uint32 solid = 0xFF000000u | (Uint32{iColor.r} << 16) | (Uint32{iColor.g} << 8) | iColor.b;
        for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Row(*direct_, y) + area.x, area.w, solid);
        return true;
    }
    // The colour's share is the same for every pixel, and so is the target's share of each
    // channel value: one table of the 256 kept values serves the four channels.
    const Uint32 keep = 255 - Uint32{iColor.a};
    // With alpha 64, keep is 191 and a target value of 200 leaves 191 x 200 / 255 = 149. The same
    // separate truncations as in Blend keep both in step.
    const Uint32 r = Uint32{iColor.r} * iColor.a / 255;
    const Uint32 g = Uint32{iColor.g} * iColor.a / 255;
    const Uint32 b = Uint32{iColor.b} * iColor.a / 255;
    Uint32 kept[256];
    for (Uint32 v = 0; v < 256; ++v) kept[v] = keep * v / 255;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The alpha lane holds the plain alpha, not alpha times itself, so target alpha grows as it
    // does in Blend.
    const __m128i share = _mm_set_epi16(static_cast<short>(iColor.a), static_cast<short>(r), static_cast<short>(g),
                                        static_cast<short>(b), static_cast<short>(iColor.a), static_cast<short>(r),
                                        static_cast<short>(g), static_cast<short>(b));
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* row = Row(*direct_, y) + area.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= area.w; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i low = _mm_add_epi16(share, Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLanes)));
            const __m128i high = _mm_add_epi16(share, Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepLanes)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(low, high));
        }
#endif
        // Pixels left over when the width is no multiple of 4, or the whole row without SSE2. Each
        // sum stays within a byte, so the shifted channels can't overlap.
        for (; x < area.w; ++x) {
            const Uint32 d = row[x];
            row[x] = ((iColor.a + kept[d >> 24]) << 24) | ((r + kept[(d >> 16) & 0xFF]) << 16) |
                     ((g + kept[(d >> 8) & 0xFF]) << 8) | (b + kept[d & 0xFF]);
        }
    }
    return true;
}

bool RenderContext::CopyDirect(const SDL_Surface& iPicture, const SDL_Rect& iBox, SDL_Color iTint,
                               const PictureRegion* iRegion, bool iMirrorX, bool iMirrorY) {
    // False sends the caller to the texture path. As in FillDirect, an empty or fully clipped box
    // returns true, because there is nothing left to draw.
    if (direct_ == nullptr || iPicture.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&iPicture) ||
        iPicture.w <= 0 || iPicture.h <= 0) {
        return false;
    }
    // Also keeps the divisions below from dividing by zero.
    if (iBox.w <= 0 || iBox.h <= 0) return true;
    const SDL_Rect area = Drawable(iBox);
    if (area.w <= 0 || area.h <= 0) return true;
    SDL_RenderFlush(renderer_);
    // Nearest sampling in 16.16 steps from the middle of the first pixel, as SDL scales.
    Uint32 originX = 0;
    Uint32 originY = 0;
    // A picture 100 wide in a box of 40 steps by 2.5 texels: the first pixel reads position 1.25,
    // texel 1, and the last 98.75, texel 98. The shift fits 32 bits for sizes up to 65535.
    Uint32 stepX = (static_cast<Uint32>(iPicture.w) << 16) / static_cast<Uint32>(iBox.w);
    Uint32 stepY = (static_cast<Uint32>(iPicture.h) << 16) / static_cast<Uint32>(iBox.h);
    if (iRegion != nullptr) {
        const double w = iPicture.w;
        const double h = iPicture.h;
        SourceSteps(iRegion->u0 * w, iRegion->u1 * w, iPicture.w, iBox.w, originX, stepX);
        SourceSteps(iRegion->v0 * h, iRegion->v1 * h, iPicture.h, iBox.h, originY, stepY);
    }
    // Positions inside the box stay below the picture's size: (n - 1) x step + step / 2 < n x step
    // for the whole picture, and SourceSteps sees to it for a region.
    // A mirrored picture is the upright one sampled for the box, read from its far side.
    const int firstColumn = iMirrorX ? iBox.x + iBox.w - 1 - area.x : area.x - iBox.x;
    const Uint32 firstX = originX + static_cast<Uint32>(firstColumn) * stepX + stepX / 2;
    // A picture drawn upright at its own size is read in place; otherwise the sampled pixels of a
    // row are gathered in pieces and blended together.
    const bool unscaled = stepX == 0x10000u && !iMirrorX;
    constexpr int kPiece = 128;
    Uint32 sampled[kPiece];
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int line = iMirrorY ? iBox.y + iBox.h - 1 - y : y - iBox.y;
        const Uint32 sourceY = (originY + static_cast<Uint32>(line) * stepY + stepY / 2) >> 16;
        const Uint32* source = Row(iPicture, static_cast<int>(sourceY));
        Uint32* row = Row(*direct_, y) + area.x;
        if (unscaled) {
            BlendRow(row, source + (firstX >> 16), area.w, iTint);
            continue;
        }
        // Carried on from piece to piece, so the split into pieces leaves no trace in the
        // sampling.
        Uint32 position = firstX;
        for (int x = 0; x < area.w; x += kPiece) {
            const int count = std::min(kPiece, area.w - x);
            if (iMirrorX) {
                // After the leftmost column the position may wrap below zero. It is unsigned, so
                // that is defined, and it isn't read again.
                for (int i = 0; i < count; ++i, position -= stepX) sampled[i] = source[position >> 16];
            } else {
                for (int i = 0; i < count; ++i, position += stepX) sampled[i] = source[position >> 16];
            }
            BlendRow(row + x, sampled, count, iTint);
        }
    }
    return true;
}

void RenderContext::DrawPicture(const std::shared_ptr<SDL_Surface>& iPicture, const Quad& iQuad, Color iTint) {
    if (!iPicture) return;
    const SDL_Color c = ToSdl(iTint);
    // An alpha that rounds to 0 draws nothing, so no texture is made for it.
    if (c.a == 0) return;
    if (direct_ != nullptr) {
        SDL_FPoint p[4];
        ToTargetCorners(iQuad, p);
        // Upright or mirrored; turned pictures go the renderer's way.
        if (AxisAligned(p)) {
            // Target y runs down, so an upright picture has its top-left corner (3) above, with a
            // smaller y than, its bottom-left one (0).
            const bool mirrorX = p[1].x < p[0].x;
            const bool mirrorY = p[3].y > p[0].y;
            // Whole pixels as the software renderer takes them: truncated.
            const SDL_FRect f = BoxOf(p);
            const SDL_Rect box{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                               static_cast<int>(f.h)};
            // Presampled copies are stored upright only.
            if (!mirrorX && !mirrorY) {
                if (const Presampled* small = PresampledFor(iPicture, box.w, box.h)) {
                    CopyPresampled(*small, box, c);
                    return;
                }
            }
            // False here means the picture's format doesn't suit; the texture path below then
            // draws it.
            if (CopyDirect(*iPicture, box, c, nullptr, mirrorX, mirrorY)) return;
        } else if (TurnedDirect(iPicture.get(), p, c)) {
            return;
        }
    }
    // Reached without a direct surface, or when the pixel routines refused the picture or its
    // shape.
    if (SDL_Texture* texture = TextureFor(iPicture)) DrawTexture(texture, iQuad, iTint);
}

// Walks the target pixels and looks up the picture place of each, so the turned shape has no
// holes. A null iPicture fills the shape with iColor. False leaves the job to the renderer.
bool RenderContext::TurnedDirect(const SDL_Surface* iPicture, const SDL_FPoint (&iCorners)[4], SDL_Color iColor) {
    if (direct_ == nullptr) return false;
    if (iPicture != nullptr && (iPicture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(iPicture) ||
                                iPicture->w <= 0 || iPicture->h <= 0)) {
        return false;
    }
    // The picture's top-left corner and its two edges from there (u right, v down the picture).
    const double ox = iCorners[3].x;
    const double oy = iCorners[3].y;
    const double ax = static_cast<double>(iCorners[2].x) - ox;
    const double ay = static_cast<double>(iCorners[2].y) - oy;
    const double bx = static_cast<double>(iCorners[0].x) - ox;
    const double by = static_cast<double>(iCorners[0].y) - oy;
    // Only a parallelogram (a turned, scaled or sheared rectangle) maps to the picture linearly.
    const double farX = ox + ax + bx - iCorners[1].x;
    const double farY = oy + ay + by - iCorners[1].y;
    // The fourth corner must lie where the other three put it, within a hundredth of a pixel.
    // Corners that are not finite are refused too.
    if (!std::isfinite(farX) || !std::isfinite(farY) || std::fabs(farX) > 0.01 || std::fabs(farY) > 0.01) return false;
    // The signed area of the shape in pixels, negative when it is mirrored.
    const double det = ax * by - ay * bx;
    if (!(std::fabs(det) > 1e-9)) return true;  // no area: nothing to draw
    double minX = ox;
    double maxX = ox;
    double minY = oy;
    double maxY = oy;
    for (const SDL_FPoint& corner : iCorners) {
        minX = std::min(minX, static_cast<double>(corner.x));
        maxX = std::max(maxX, static_cast<double>(corner.x));
        minY = std::min(minY, static_cast<double>(corner.y));
        maxY = std::max(maxY, static_cast<double>(corner.y));
    }
    // Converting a double beyond int's range is undefined, so the value is clamped first.
    const auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    const SDL_Rect bounds{whole(std::floor(minX)), whole(std::floor(minY)), whole(std::ceil(maxX)) - whole(std::floor(minX)),
                          whole(std::ceil(maxY)) - whole(std::floor(minY))};
    const SDL_Rect area = Drawable(bounds);
    if (area.w <= 0 || area.h <= 0) return true;
    SDL_RenderFlush(renderer_);
    // The place in the picture (fractions) of a target point, and how it moves per pixel.
    const double duX = by / det;
    const double dvX = -ay / det;
    const double duY = -bx / det;
    const double dvY = ax / det;
    const int texW = iPicture != nullptr ? iPicture->w : 1;
    const int texH = iPicture != nullptr ? iPicture->h : 1;
    // The colour is complete in this pixel, so it is blended with the plain tint below; using
    // iColor there would apply it twice.
    const Uint32 solid = (Uint32{iColor.a} << 24) | (Uint32{iColor.r} << 16) | (Uint32{iColor.g} << 8) | iColor.b;
    const SDL_Color plain{255, 255, 255, 255};
    constexpr int kPiece = 128;
    Uint32 sampled[kPiece];
    // The pixels whose centres lie inside, row by row: for each of u and v, the span of x where
    // it stays in [0, 1).
    for (int y = area.y; y < area.y + area.h; ++y) {
        const double dy = y + 0.5 - oy;
        const double u0 = (-ox) * duX + dy * duY;  // at x = 0 (the centre offset added below)
        const double v0 = (-ox) * dvX + dy * dvY;
        double from = area.x;
        double to = area.x + area.w;
        // Narrows [from, to) to the pixels where one coordinate is inside; calling it for u and
        // then v leaves the overlap.
        const auto limit = [&](double iStart, double iStep) {
            // iStart + iStep * (x + 0.5) in [0, 1)
            if (iStep == 0.0) {
                if (!(iStart >= 0.0 && iStart < 1.0)) to = from;
                return;
            }
            // With a start of -0.1 and a step of 0.01, a is 9.5 and b is 109.5, so pixels 10 to
            // 109 are taken, with u from 0.005 to 0.995.
            double a = (0.0 - iStart) / iStep - 0.5;
            double b = (1.0 - iStart) / iStep - 0.5;
            // A negative step meets the 1 edge before the 0 edge.
            if (a > b) std::swap(a, b);
            from = std::max(from, std::ceil(a));
            to = std::min(to, std::floor(b) + 1.0);
        };
        limit(u0, duX);
        limit(v0, dvX);
        if (!(to > from)) continue;
        const int first = static_cast<int>(from);
        const int last = static_cast<int>(to);
        Uint32* row = Row(*direct_, y);
        for (int x = first; x < last; x += kPiece) {
            const int count = std::min(kPiece, last - x);
            for (int i = 0; i < count; ++i) {
                const double cx = x + i + 0.5;
                if (iPicture == nullptr) {
                    sampled[i] = solid;
                    continue;
                }
                const double u = u0 + cx * duX;
                const double v = v0 + cx * dvX;
                // A centre exactly on the far edge, or rounding near either edge, can give a texel
                // just outside; the clamp keeps the read in the picture.
                const int tx = std::clamp(static_cast<int>(u * texW), 0, texW - 1);
                const int ty = std::clamp(static_cast<int>(v * texH), 0, texH - 1);
                sampled[i] = Row(*iPicture, ty)[tx];
            }
            BlendRow(row + x, sampled, count, iPicture != nullptr ? iColor : plain);
        }
    }
    return true;
}

// Gives a picture already scaled to the box, or nullptr to make DrawPicture sample it the usual
// way. The first frame at a size only notes it, and a later frame samples and stores it. The
// samples are taken once, so later changes to the surface's pixels don't show. The pointer leads
// into presampled_, where a later call may give the slot to another picture, so it is meant for
// immediate use.
const RenderContext::Presampled* RenderContext::PresampledFor(const std::shared_ptr<SDL_Surface>& iPicture,
                                                              int iWidth, int iHeight) {
    const SDL_Surface& picture = *iPicture;
    // Worth it only when the box holds at most half the picture's pixels; CopyDirect's own
    // conditions hold for the pictures it replaces.
    if (direct_ == nullptr || iWidth <= 0 || iHeight <= 0 || picture.w <= 0 || picture.h <= 0 ||
        picture.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&picture) ||
        static_cast<int64_t>(iWidth) * iHeight * 2 > static_cast<int64_t>(picture.w) * picture.h ||
        static_cast<int64_t>(iWidth) * iHeight > static_cast<int64_t>(direct_->w) * direct_->h) {
        return nullptr;
    }
    constexpr size_t kSlots = 256;
    // A slot not drawn for this many frames may be taken by another picture.
    constexpr uint64_t kIdleFrames = 30;
    // Sized once and not grown afterwards, so slots keep their addresses.
    if (presampled_.empty()) presampled_.resize(kSlots);
    const size_t hash = std::hash<const void*>{}(&picture) ^ (static_cast<size_t>(iWidth) * 0x9E3779B1u) ^
                        (static_cast<size_t>(iHeight) * 0x85EBCA77u);
    // The remainder by 256 keeps only the low 8 bits, so higher bits are folded in first. Each key
    // has a single possible slot; pictures that collide compete for it.
    Presampled& slot = presampled_[(hash ^ (hash >> 17)) % kSlots];
    // The address alone isn't enough: a new surface may take the place of a freed one. The weak
    // pointer tells whether it is still the same picture.
    const bool same = slot.picture == &picture && slot.width == iWidth && slot.height == iHeight &&
                      !slot.alive.expired() && slot.alive.lock() == iPicture;
    if (!same) {
        // A slot last drawn in frame 100 is held through frame 129 and can be taken from 130 on;
        // one whose picture has died can be taken at once. The loser is drawn without a cache.
        if (slot.picture != nullptr && !slot.alive.expired() && slot.lastFrame + kIdleFrames > frame_) return nullptr;
        // First sight at this size: remembered, drawn the usual way.
        slot.picture = &picture;
        slot.alive = iPicture;
        slot.width = iWidth;
        slot.height = iHeight;
        slot.ready = false;
        slot.lastFrame = frame_;
        return nullptr;
    }
    if (!slot.ready) {
        // Drawing twice in the first frame doesn't count as a second sight. A picture that changes
        // size every frame therefore isn't sampled into the cache over and over.
        if (slot.lastFrame == frame_) return nullptr;
        // The pixels CopyDirect samples for a box of this size, in the same 16.16 steps.
        const Uint32 stepX = (static_cast<Uint32>(picture.w) << 16) / static_cast<Uint32>(iWidth);
        const Uint32 stepY = (static_cast<Uint32>(picture.h) << 16) / static_cast<Uint32>(iHeight);
        slot.pixels.resize(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight));
        bool opaque = true;
        for (int y = 0; y < iHeight; ++y) {
            const Uint32* source = Row(picture, static_cast<int>((static_cast<Uint32>(y) * stepY + stepY / 2) >> 16));
            Uint32* out = slot.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(iWidth);
            Uint32 position = stepX / 2;
            for (int x = 0; x < iWidth; ++x, position += stepX) {
                out[x] = source[position >> 16];
                opaque = opaque && (out[x] >> 24) == 255;
            }
        }
        slot.opaque = opaque;
        slot.ready = true;
    }
    slot.lastFrame = frame_;
    return &slot;
}

// iBox must have the size the picture was sampled for, since rows are found by its width and read
// one to one. A box at x -5 starts five pixels into each row.
void RenderContext::CopyPresampled(const Presampled& iPicture, const SDL_Rect& iBox, SDL_Color iTint) {
    const SDL_Rect area = Drawable(iBox);
    if (area.w <= 0 || area.h <= 0) return;
    SDL_RenderFlush(renderer_);
    const bool tinted = iTint.r != 255 || iTint.g != 255 || iTint.b != 255;
    // With every sample opaque and no tint, blending would only replace the target, so rows are
    // copied.
    const bool plain = iPicture.opaque && !tinted && iTint.a == 255;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Uint32* source = iPicture.pixels.data() + static_cast<size_t>(y - iBox.y) * iPicture.width +
                               static_cast<size_t>(area.x - iBox.x);
        Uint32* row = Row(*direct_, y) + area.x;
        if (plain) {
            std::copy_n(source, area.w, row);
            continue;
        }
        // CopyDirect's per-pixel rule, one source pixel per target pixel.
        BlendRow(row, source, area.w, iTint);
    }
}

void RenderContext::DrawPictureRegion(const std::shared_ptr<SDL_Surface>& iPicture, const Quad& iQuad, Color iTint,
                                      const PictureRegion& iRegion) {
    if (!iPicture) return;
    const SDL_Color c = ToSdl(iTint);
    if (c.a == 0) return;
    // Clamping keeps both ends inside the picture, as SourceSteps needs: it can't take a negative
    // start.
    PictureRegion region{std::clamp(iRegion.u0, 0.0f, 1.0f), std::clamp(iRegion.v0, 0.0f, 1.0f),
                         std::clamp(iRegion.u1, 0.0f, 1.0f), std::clamp(iRegion.v1, 0.0f, 1.0f)};
    // Written as negated comparisons so that NaN, which compares false, is turned away along with
    // empty or reversed regions.
    if (!(region.u1 > region.u0) || !(region.v1 > region.v0)) return;
    SDL_FPoint p[4];
    ToTargetCorners(iQuad, p);
    // Mirrored and turned regions go the texture way.
    if (direct_ != nullptr && AxisAligned(p) && p[1].x >= p[0].x && p[3].y <= p[0].y) {
        // Edges are rounded, not position and size, so neighbouring slices meet: 10.4 to 20.6
        // becomes 10 to 21, and a slice from 20.6 also starts at 21.
        const auto edge = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f) + 0.5f)); };
        const int x0 = edge(p[0].x);
        const int y0 = edge(p[3].y);
        const SDL_Rect box{x0, y0, edge(p[1].x) - x0, edge(p[0].y) - y0};
        if (CopyDirect(*iPicture, box, c, &region)) return;
    }
    SDL_Texture* texture = TextureFor(iPicture);
    if (texture == nullptr) return;
    // A region on whole texels (slices) is a plain copy of a source rectangle; renderers round
    // the texture coordinates of geometry to texels their own way.
    const float w = static_cast<float>(iPicture->w);
    const float h = static_cast<float>(iPicture->h);
    // The region's edges in texels. A third of a 96 texel width comes out at about 32, and Near
    // forgives the float error.
    const float edges[4] = {region.u0 * w, region.v0 * h, region.u1 * w, region.v1 * h};
    if (std::all_of(std::begin(edges), std::end(edges), [](float e) { return Near(e, std::round(e)); })) {
        const auto texel = [](float e) { return static_cast<int>(std::round(e)); };
        const SDL_Rect source{texel(edges[0]), texel(edges[1]), texel(edges[2]) - texel(edges[0]),
                              texel(edges[3]) - texel(edges[1])};
        DrawTexture(texture, iQuad, iTint, &source);
        return;
    }
    // Bottom-left, bottom-right, top-right, top-left of the region.
    const SDL_FPoint uv[4] = {
        {region.u0, region.v1}, {region.u1, region.v1}, {region.u1, region.v0}, {region.u0, region.v0}};
    DrawQuadGeometry(texture, p, c, uv);
}

void RenderContext::DrawFan(const std::shared_ptr<SDL_Surface>& iPicture, std::span<const Vec2> iWorld,
                            std::span<const Vec2> iUv, Color iTint) {
    const SDL_Color c = ToSdl(iTint);
    // Points without a partner in the other span are ignored.
    const size_t count = std::min(iWorld.size(), iUv.size());
    if (c.a == 0 || count < 3) return;
    SDL_Texture* texture = nullptr;
    if (iPicture) {
        texture = TextureFor(iPicture);
        // A picture without a texture draws nothing; going on with a null texture would paint the
        // shape in plain colour.
        if (texture == nullptr) return;
        // The tint travels in the vertices here, so the modulation that DrawTexture leaves on a
        // cached texture is set back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    vertices_.clear();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 t = ToTarget(iWorld[i]);
        vertices_.push_back({{t.x, t.y}, c, {iUv[i].x, iUv[i].y}});
    }
    indices_.clear();
    // Every triangle starts at point 0: five points give 0 1 2, 0 2 3 and 0 3 4. The outline
    // therefore has to be convex, or at least wholly visible from its first point.
    for (size_t i = 1; i + 1 < count; ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<int>(i));
        indices_.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void RenderContext::FillQuad(const Quad& iQuad, Color iColor) {
    const SDL_Color c = ToSdl(iColor);
    if (c.a == 0) return;
    SDL_FPoint p[4];
    ToTargetCorners(iQuad, p);
    if (AxisAligned(p)) {
        const SDL_FRect r = BoxOf(p);
        if (FillDirect(r, c)) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Takes every parallelogram when there is a direct surface; the geometry below serves the
    // rest.
    if (TurnedDirect(nullptr, p, c)) return;
    vertices_.clear();
    for (const SDL_FPoint& v : p) vertices_.push_back({v, c, {0.0f, 0.0f}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), 4, kQuadIndices, 6);
}

void RenderContext::DrawTexture(SDL_Texture* iTexture, const Quad& iQuad, Color iTint, const SDL_Rect* iSource) {
    if (iTexture == nullptr) return;
    const SDL_Color c = ToSdl(iTint);
    if (c.a == 0) return;
    SDL_FPoint p[4];
    ToTargetCorners(iQuad, p);
    if (AxisAligned(p)) {
        const SDL_FRect dst = BoxOf(p);
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y > p[0].y) flip |= SDL_FLIP_VERTICAL;  // the top corner lies below the bottom one
        // Modulation stays on a texture between draws, so it is set every time, even for a white
        // tint.
        SDL_SetTextureColorMod(iTexture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(iTexture, c.a);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, iTexture, iSource, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, iTexture, iSource, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(iTexture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // Geometry takes texture coordinates as fractions: a source from 32 to 64 in a texture 128
    // wide runs from 0.25 to 0.5.
    SDL_Rect src = iSource != nullptr ? *iSource : SDL_Rect{0, 0, w, h};
    const float u0 = static_cast<float>(src.x) / static_cast<float>(w);
    const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(w);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(h);
    const float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(h);
    // Bottom-left, bottom-right, top-right, top-left of the picture.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    DrawQuadGeometry(iTexture, p, c, uv);
}

// Corners and iUv must come in the same order. The colour goes into the vertices, so the texture's
// modulation is made neutral as in DrawFan.
void RenderContext::DrawQuadGeometry(SDL_Texture* iTexture, const SDL_FPoint (&iCorners)[4], SDL_Color iColor,
                                     const SDL_FPoint (&iUv)[4]) {
    SDL_SetTextureColorMod(iTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(iTexture, 255);
    vertices_.clear();
    for (int i = 0; i < 4; ++i) vertices_.push_back({iCorners[i], iColor, iUv[i]});
    SDL_RenderGeometry(renderer_, iTexture, vertices_.data(), 4, kQuadIndices, 6);
}

// Finds or makes the texture of a picture, keyed by the surface's address. The cache owns the
// texture, so callers must not destroy it.
SDL_Texture* RenderContext::TextureFor(const std::shared_ptr<SDL_Surface>& iSurface) {
    if (!iSurface) return nullptr;
    auto it = textures_.find(iSurface.get());
    if (it != textures_.end()) {
        const auto& weak = it->second.surface;
        // When neither pointer orders before the other they share one owner. If not, a new picture
        // sits at an old address, and the stale texture is replaced.
        const bool same = !weak.expired() && !weak.owner_before(iSurface) && !iSurface.owner_before(weak);
        if (same) return it->second.texture;
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, iSurface.get());
    // A failure isn't remembered, so the next draw tries again.
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Only a weak reference is stored, so the cache doesn't keep the picture alive.
    textures_.emplace(iSurface.get(), CachedTexture{iSurface, texture});
    return texture;
}

void RenderContext::CollectTextures() {
    // PresampledFor measures idle time and "a later frame" by this counter, so this should run
    // once per frame, after its draws.
    ++frame_;
    for (Presampled& slot : presampled_) {
        if (slot.picture != nullptr && slot.alive.expired()) slot = Presampled{};
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.surface.expired()) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderContext::PushClip(const RectF& iWorldRect) {
    // World y runs up and target y down, so the top-left corner in the target comes from YMax.
    const Vec2 tl = ToTarget({iWorldRect.x, iWorldRect.YMax()});
    const Vec2 br = ToTarget({iWorldRect.XMax(), iWorldRect.y});
    // Rounded outwards so that pixels partly covered stay visible: 10.3 to 20.2 becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(std::fmax(tl.x, -1e6f)));
    const int y0 = static_cast<int>(std::floor(std::fmax(tl.y, -1e6f)));
    const int x1 = static_cast<int>(std::ceil(std::fmin(br.x, 1e6f)));
    const int y1 = static_cast<int>(std::ceil(std::fmin(br.y, 1e6f)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&clips_.back(), &r, &both) == SDL_FALSE) both = {0, 0, 0, 0};
        r = both;
    }
    // An empty clip is pushed as well, so that every PushClip has its PopClip.
    clips_.push_back(r);
    ApplyClip();
}

void RenderContext::PopClip() {
    // A pop without a matching push changes nothing.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    // One pixel outside the target: clipping stays on but lets nothing through. The pixel routines
    // handle an empty clip in Drawable instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace Platform
