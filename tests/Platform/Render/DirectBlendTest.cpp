// The software frame's own drawing of translucent fills and pictures blends several pixels at a
// time; every pixel must still be what the byte rule of straight-alpha blending gives, for every
// alpha, tint and row length (the pixels left over at a row's end included).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Render/RenderContext.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

constexpr int kSide = 64;

Uint32 ByteBlend(Uint32 iDest, Uint32 iSource, SDL_Color iTint) {
    Uint32 a = (iSource >> 24) * iTint.a / 255;
    if (a == 0) return iDest;
    const Uint32 r = ((iSource >> 16) & 0xFF) * iTint.r / 255;
    const Uint32 g = ((iSource >> 8) & 0xFF) * iTint.g / 255;
    const Uint32 b = (iSource & 0xFF) * iTint.b / 255;
    if (a == 255) return 0xFF000000u | r << 16 | g << 8 | b;
    const Uint32 keep = 255 - a;
    const auto mix = [&](Uint32 iOwn, int iShift) { return iOwn * a / 255 + keep * ((iDest >> iShift) & 0xFF) / 255; };
    return (a + keep * (iDest >> 24) / 255) << 24 | mix(r, 16) << 16 | mix(g, 8) << 8 | mix(b, 0);
}

// Pixels that run through every alpha value, with colours that differ from one to the next.
Uint32 Varied(int iN, Uint32 iSeed) {
    const Uint32 alpha = static_cast<Uint32>(iN * 7 + static_cast<int>(iSeed)) & 0xFF;
    return alpha << 24 | (static_cast<Uint32>(iN * 13 + 40) & 0xFF) << 16 | (static_cast<Uint32>(iN * 29) & 0xFF) << 8 |
           (static_cast<Uint32>(255 - iN * 3) & 0xFF);
}

// Every fourth run of pixels wholly clear or wholly opaque, so that whole groups take their
// short ways too.
Uint32 PictureTexel(int iN) {
    if ((iN / 8) % 4 == 1) return 0x00123456u;
    if ((iN / 8) % 4 == 3) return 0xFF000000u | (static_cast<Uint32>(iN * 5) & 0xFFFFFF);
    return Varied(iN, 3);
}

class DirectBlendTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_.get());
        ASSERT_NE(renderer_, nullptr);
        context_ = std::make_unique<RenderContext>(renderer_, kSide, kSide, 1.0f);
        context_->DrawDirectlyInto(target_.get());
        for (int i = 0; i < kSide * kSide; ++i) Pixel(i % kSide, i / kSide) = Varied(i, 91);
    }
    // A picture of iW x iH texels, each the colour iTexel gives its column and row (null if SDL fails).
    template <class TexelOf>
    static std::shared_ptr<SDL_Surface> MakePicture(int iW, int iH, TexelOf iTexel) {
        std::shared_ptr<SDL_Surface> picture(SDL_CreateRGBSurfaceWithFormat(0, iW, iH, 32, SDL_PIXELFORMAT_ARGB8888),
                                             SDL_FreeSurface);
        if (picture == nullptr) return nullptr;
        for (int y = 0; y < iH; ++y) {
            Uint32* texels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < iW; ++x) texels[x] = iTexel(x, y);
        }
        return picture;
    }
    void TearDown() override {
        context_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        target_.reset();
        HeadlessFixture::TearDown();
    }

    Uint32& Pixel(int iX, int iY) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + iY * target_->pitch)[iX];
    }
    std::vector<Uint32> Snapshot() {
        std::vector<Uint32> out;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) out.push_back(Pixel(x, y));
        }
        return out;
    }
    // A target box (y down) as a world quad (y up).
    static Quad QuadOf(int iX, int iY, int iWidth, int iHeight) {
        const float x0 = static_cast<float>(iX);
        const float x1 = static_cast<float>(iX + iWidth);
        const float y0 = static_cast<float>(kSide - iY - iHeight);
        const float y1 = static_cast<float>(kSide - iY);
        return Quad{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    }
    static Color ColorOf(SDL_Color iColor) {
        return Color(iColor.r / 255.0f, iColor.g / 255.0f, iColor.b / 255.0f, iColor.a / 255.0f);
    }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target_{nullptr, SDL_FreeSurface};
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderContext> context_;
};

const SDL_Color kTints[] = {
    {255, 255, 255, 255}, {255, 255, 255, 128}, {128, 255, 191, 153}, {10, 200, 90, 255}, {255, 255, 255, 1}};

TEST_F(DirectBlendTest, TranslucentFillsFollowTheByteRuleAtEveryWidth) {
    const SDL_Color colours[] = {{200, 40, 90, 1}, {200, 40, 90, 128}, {0, 255, 30, 216}, {255, 255, 255, 254}};
    int y = 0;
    for (const SDL_Color& colour : colours) {
        for (int width = 1; width <= 13; ++width, y = (y + 1) % kSide) {
            const int x = width % 5;
            std::vector<Uint32> expected = Snapshot();
            const Uint32 source = Uint32{colour.a} << 24 | Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
            for (int i = 0; i < width; ++i) {
                Uint32& e = expected[static_cast<size_t>(y * kSide + x + i)];
                e = ByteBlend(e, source, {255, 255, 255, 255});
            }
            context_->FillQuad(QuadOf(x, y, width, 1), ColorOf(colour));
            ASSERT_EQ(Snapshot(), expected) << "alpha " << int{colour.a} << ", width " << width;
        }
    }
}

TEST_F(DirectBlendTest, PicturesFollowTheByteRuleAtTheirOwnSizeAndScaled) {
    // One row of texels; drawn at its own size, twice its size (two target pixels per texel) and
    // as a region (a clipped text's path).
    constexpr int kTexels = 27;
    const auto picture = MakePicture(kTexels, 1, [](int iX, int) { return PictureTexel(iX); });
    ASSERT_NE(picture, nullptr);
    struct Case {
        int width;
        int magnify;
        bool region;
    };
    const Case cases[] = {{kTexels, 1, false}, {kTexels, 2, false}, {13, 1, true}, {10, 3, true}};
    int y = 0;
    for (const SDL_Color& tint : kTints) {
        for (const Case& c : cases) {
            y = (y + 3) % (kSide - 1);
            const int x = c.width % 4;
            const int width = c.width * c.magnify;
            std::vector<Uint32> expected = Snapshot();
            for (int i = 0; i < std::min(width, kSide - x); ++i) {
                Uint32& e = expected[static_cast<size_t>(y * kSide + x + i)];
                e = ByteBlend(e, PictureTexel(i / c.magnify), tint);
            }
            if (c.region) {
                const PictureRegion region{0.0f, 0.0f, static_cast<float>(c.width) / kTexels, 1.0f};
                context_->DrawPictureRegion(picture, QuadOf(x, y, width, 1), ColorOf(tint), region);
            } else {
                context_->DrawPicture(picture, QuadOf(x, y, width, 1), ColorOf(tint));
            }
            ASSERT_EQ(Snapshot(), expected) << "width " << width << ", tint alpha " << int{tint.a};
        }
    }
}

TEST_F(DirectBlendTest, KeptCopiesOfPicturesFollowTheByteRule) {
    // Drawn at a third of its size: from the second frame on, from the copy the context keeps.
    constexpr int kTexels = 3 * 30;
    const auto picture = MakePicture(kTexels, 3, [](int iX, int iY) { return PictureTexel(iX / 3 + iY * 7); });
    ASSERT_NE(picture, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        for (const SDL_Color& tint : kTints) {
            std::vector<Uint32> expected = Snapshot();
            for (int i = 0; i < kTexels / 3; ++i) {
                Uint32& e = expected[static_cast<size_t>(5 * kSide + 2 + i)];
                e = ByteBlend(e, PictureTexel(i + 7), tint);
            }
            context_->DrawPicture(picture, QuadOf(2, 5, kTexels / 3, 1), ColorOf(tint));
            ASSERT_EQ(Snapshot(), expected) << "frame " << frame << ", tint alpha " << int{tint.a};
        }
        context_->CollectTextures();
    }
}

TEST_F(DirectBlendTest, MirroredPicturesLookAsTheRendererDrawsThem) {
    // Every texel different and some translucent, so that a texel off by one or a mirrored edge
    // shows; drawn at its own size, enlarged and reduced, mirrored either way and both.
    constexpr int kW = 13;
    constexpr int kH = 9;
    const auto picture = MakePicture(kW, kH, [](int iX, int iY) {
        const Uint32 alpha = (iX + iY) % 3 == 0 ? 0x80u : 0xFFu;
        return alpha << 24 | static_cast<Uint32>(iX * 19) << 16 | static_cast<Uint32>(iY * 28) << 8 | 0x40u;
    });
    ASSERT_NE(picture, nullptr);
    struct Case {
        int width;
        int height;
        bool mirrorX;
        bool mirrorY;
    };
    const Case cases[] = {{kW, kH, true, false}, {kW, kH, false, true}, {kW, kH, true, true}, {29, 20, true, false},
                          {29, 20, true, true},  {7, 5, true, false},   {6, 4, false, true}};
    const SDL_Color tints[] = {{255, 255, 255, 255}, {128, 255, 191, 153}};
    for (const SDL_Color& tint : tints) {
        for (const Case& c : cases) {
            std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> theirs(
                SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
            ASSERT_NE(theirs, nullptr);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.get());
            ASSERT_NE(renderer, nullptr);
            for (int i = 0; i < kSide * kSide; ++i) Pixel(i % kSide, i / kSide) = 0xFF203040u;
            SDL_memcpy(theirs->pixels, target_->pixels, static_cast<size_t>(target_->pitch) * kSide);
            Quad quad = QuadOf(17, 21, c.width, c.height);
            if (c.mirrorX) {
                std::swap(quad.p[0], quad.p[1]);
                std::swap(quad.p[2], quad.p[3]);
            }
            if (c.mirrorY) {
                std::swap(quad.p[0], quad.p[3]);
                std::swap(quad.p[1], quad.p[2]);
            }
            context_->DrawPicture(picture, quad, ColorOf(tint));
            {
                RenderContext plain(renderer, kSide, kSide, 1.0f);
                plain.DrawPicture(picture, quad, ColorOf(tint));
                SDL_RenderPresent(renderer);
            }
            SDL_DestroyRenderer(renderer);
            int differing = 0;
            for (int y = 0; y < kSide; ++y) {
                const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(theirs->pixels) +
                                                                    y * theirs->pitch);
                for (int x = 0; x < kSide; ++x) {
                    const Uint32 a = Pixel(x, y);
                    const Uint32 b = row[x];
                    for (int shift = 0; shift < 24; shift += 8) {
                        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
                        if (d > 3 || d < -3) {
                            ++differing;
                            break;
                        }
                    }
                }
            }
            EXPECT_EQ(differing, 0) << c.width << " x " << c.height << (c.mirrorX ? " mirrored across" : "")
                                    << (c.mirrorY ? " mirrored up" : "") << ", tint alpha " << int{tint.a};
        }
    }
}

TEST_F(DirectBlendTest, TurnedPicturesAndFillsLookAsTheRendererDrawsThem) {
    // Every texel's colour names it (red counts columns, green rows); turned by several angles,
    // enlarged and reduced, mirrored, and cut by the frame's edge and by a clip. Fills are
    // turned translucent colours.
    constexpr int kW = 60;
    constexpr int kH = 40;
    const auto picture = MakePicture(kW, kH, [](int iX, int iY) {
        return 0xFF000000u | static_cast<Uint32>(iX * 4) << 16 | static_cast<Uint32>(iY * 6) << 8 | 0x40u;
    });
    ASSERT_NE(picture, nullptr);
    constexpr Uint32 kBackground = 0xFF203090u;
    struct Case {
        float degrees;
        float width;
        float height;
        Vec2 centre;
        bool mirrored;
        bool filled;
        bool clipped;
    };
    const Case cases[] = {
        {30, 48, 32, {32, 32}, false, false, false},  {45, 60, 40, {30.5f, 33.2f}, false, false, false},
        {100, 70, 47, {31, 30}, false, false, false}, {200, 40, 27, {20, 40}, false, false, false},
        {-63, 50, 34, {50, 12}, false, false, false}, {17, 42, 28, {33, 31}, true, false, false},
        {30, 45, 30, {32, 32}, false, false, true},   {52, 30, 17, {31.3f, 32.6f}, false, true, false},
        {-20, 44, 12, {28, 36}, false, true, true}};
    for (const Case& c : cases) {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> theirs(
            SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
        ASSERT_NE(theirs, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.get());
        ASSERT_NE(renderer, nullptr);
        for (int i = 0; i < kSide * kSide; ++i) Pixel(i % kSide, i / kSide) = kBackground;
        SDL_memcpy(theirs->pixels, target_->pixels, static_cast<size_t>(target_->pitch) * kSide);
        // Bottom-left, bottom-right, top-right, top-left, turned about the centre (world, y up).
        const float turn = c.degrees * 3.14159265f / 180.0f;
        const Vec2 across{std::cos(turn) * c.width / 2, std::sin(turn) * c.width / 2};
        const Vec2 up{-std::sin(turn) * c.height / 2, std::cos(turn) * c.height / 2};
        Quad quad{{{c.centre.x - across.x - up.x, c.centre.y - across.y - up.y},
                   {c.centre.x + across.x - up.x, c.centre.y + across.y - up.y},
                   {c.centre.x + across.x + up.x, c.centre.y + across.y + up.y},
                   {c.centre.x - across.x + up.x, c.centre.y - across.y + up.y}}};
        if (c.mirrored) {
            std::swap(quad.p[0], quad.p[1]);
            std::swap(quad.p[2], quad.p[3]);
        }
        const RectF clip{20, 14, 25, 30};
        const auto draw = [&](RenderContext& ioContext) {
            if (c.clipped) ioContext.PushClip(clip);
            if (c.filled) {
                ioContext.FillQuad(quad, Color(0.9f, 0.5f, 0.1f, 0.6f));
            } else {
                ioContext.DrawPicture(picture, quad, Color::White());
            }
            if (c.clipped) ioContext.PopClip();
        };
        draw(*context_);
        {
            RenderContext plain(renderer, kSide, kSide, 1.0f);
            draw(plain);
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
        // SDL's renderer moves the corners to whole pixels (truncated: up to one pixel, a texel
        // and a half where the picture is reduced to two thirds) before it rasterises, and
        // spreads a turned picture's texels over [0, w - 1] (one texel short at the far edges):
        // where both frames drew, the texels may be two apart (a picture turned, mirrored or
        // sampled wrongly is many apart); its triangle blender rounds a fill's channels its own
        // way (within 3); the covered areas differ along the edges only.
        int ours = 0;
        int covered = 0;
        int farApart = 0;
        for (int y = 0; y < kSide; ++y) {
            const Uint32* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch);
            for (int x = 0; x < kSide; ++x) {
                const Uint32 mine = Pixel(x, y);
                const Uint32 other = row[x];
                ours += mine != kBackground ? 1 : 0;
                covered += other != kBackground ? 1 : 0;
                if (mine == kBackground || other == kBackground) continue;
                if (c.filled) {
                    for (int shift = 0; shift < 32; shift += 8) {
                        const int d = static_cast<int>((mine >> shift) & 0xFF) - static_cast<int>((other >> shift) & 0xFF);
                        if (std::abs(d) > 3) {
                            ++farApart;
                            break;
                        }
                    }
                    continue;
                }
                const int dx = static_cast<int>((mine >> 16) & 0xFF) / 4 - static_cast<int>((other >> 16) & 0xFF) / 4;
                const int dy = static_cast<int>((mine >> 8) & 0xFF) / 6 - static_cast<int>((other >> 8) & 0xFF) / 6;
                farApart += std::abs(dx) <= 2 && std::abs(dy) <= 2 ? 0 : 1;
            }
        }
        const std::string what = std::to_string(static_cast<int>(c.degrees)) + " degrees, " +
                                 std::to_string(static_cast<int>(c.width)) + " x " +
                                 std::to_string(static_cast<int>(c.height)) + (c.filled ? ", filled" : "") +
                                 (c.clipped ? ", clipped" : "") + (c.mirrored ? ", mirrored" : "");
        ASSERT_GT(covered, 100) << what;
        EXPECT_EQ(farApart, 0) << what;
        // The edge: about its length in pixels.
        const int edge = static_cast<int>(2.0f * (c.width + c.height));
        EXPECT_LE(std::abs(ours - covered), edge / 2)
            << what << ": " << ours << " pixels drawn, " << covered << " by the renderer";
    }
}

}  // namespace
