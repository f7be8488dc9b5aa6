// Pictures drawn much smaller than they are, at the same size frame after frame, are drawn from a
// copy the renderer keeps; every frame must still show exactly what drawing the picture itself
// shows, and a new picture must never show the old one's copy.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollView.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

// Every texel different; with iTranslucent every third one half transparent, every seventh
// fully so.
SpritePtr Texels(const std::string& iName, int iWidth, int iHeight, bool iTranslucent, Uint32 iSeed) {
    SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, iWidth, iHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (texels == nullptr) return nullptr;
    for (int y = 0; y < iHeight; ++y) {
        for (int x = 0; x < iWidth; ++x) {
            const int n = x + y * iWidth;
            Uint32 alpha = 0xFF;
            if (iTranslucent && n % 3 == 0) alpha = 0x80;
            if (iTranslucent && n % 7 == 0) alpha = 0;
            const Uint32 rgb = (static_cast<Uint32>(x * 5 + iSeed) & 0xFF) << 16 |
                               (static_cast<Uint32>(y * 3 + iSeed * 2) & 0xFF) << 8 | ((n * 11 + iSeed) & 0xFF);
            const Uint32 argb = alpha << 24 | rgb;
            SDL_memcpy(static_cast<Uint8*>(texels->pixels) + y * texels->pitch + x * 4, &argb, 4);
        }
    }
    return std::make_shared<Sprite>(iName, texels);
}

class KeptPictureTest : public HeadlessFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1080;

    Image* AddPicture(GameObject* iParent, const std::string& iName, Vec2 iSize, Vec2 iPosition,
                      const SpritePtr& iSprite) {
        GameObject* object = GameObject::Create(iName, iParent);
        object->GetRect().SetSizeDelta(iSize);
        object->GetRect().SetAnchoredPosition(iPosition);
        Image* image = object->AddComponent<Image>();
        image->SetSprite(iSprite);
        return image;
    }

    // The current scene drawn by a renderer that has kept nothing yet.
    static std::vector<Uint32> FreshFrame() {
        SoftwareTarget fresh(kWidth, kHeight, 0.5f);
        fresh.RenderScene();
        return Pixels(fresh);
    }

    static std::vector<Uint32> Pixels(const SoftwareTarget& iTarget) {
        std::vector<Uint32> out;
        out.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color c = iTarget.PixelAt(x, y);
                out.push_back(static_cast<Uint32>(ChannelToByte(c.a)) << 24 | static_cast<Uint32>(ChannelToByte(c.r)) << 16 |
                              static_cast<Uint32>(ChannelToByte(c.g)) << 8 | ChannelToByte(c.b));
            }
        }
        return out;
    }

    static int Differing(const std::vector<Uint32>& iA, const std::vector<Uint32>& iB) {
        int count = 0;
        for (size_t i = 0; i < iA.size() && i < iB.size(); ++i) count += iA[i] != iB[i] ? 1 : 0;
        return count + static_cast<int>(iA.size() > iB.size() ? iA.size() - iB.size() : iB.size() - iA.size());
    }
};

TEST_F(KeptPictureTest, EveryFrameMatchesDrawingThePictureItself) {
    GameObject* canvas = MakeCanvas();
    // A full-screen opaque background from a picture of twice its size (the plain copy), and
    // translucent pictures shrunk by uneven factors, tinted, faded by a group, partly off the
    // screen and cut by a scroll view's mask.
    AddPicture(canvas, "Background", {1080, 2160}, {}, Texels("Big", 1080, 2160, false, 1));
    const SpritePtr piece = Texels("Piece", 301, 297, true, 7);
    Image* tinted = AddPicture(canvas, "Tinted", {150, 140}, {-300, 600}, piece);
    tinted->SetColor(Color(0.5f, 1, 0.75f, 0.6f));
    GameObject* faded = GameObject::Create("Faded", canvas);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.45f);
    AddPicture(faded, "Piece", {120, 133}, {200, 600}, piece);
    AddPicture(canvas, "OffEdge", {300, 300}, {-560, 900}, piece);
    GameObject* view = GameObject::Create("View", canvas);
    view->GetRect().SetSizeDelta({333, 211});
    view->GetRect().SetAnchoredPosition({123, -880});
    Image* content = AddPicture(view, "Content", {500, 500}, {}, Texels("Sheet", 1500, 1400, true, 3));
    view->AddComponent<ScrollView>()->SetContent(content->GetGameObject());

    SoftwareTarget target(kWidth, kHeight, 0.5f);
    // The first frame draws the pictures, the second keeps them, later ones draw the copies.
    for (int frame = 0; frame < 4; ++frame) {
        target.RenderScene();
        EXPECT_EQ(Differing(Pixels(target), FreshFrame()), 0) << "frame " << frame;
    }

    // Another picture in the same place, and one of the same size freed while another takes its
    // place: nothing of what was kept shows.
    tinted->SetSprite(Texels("Other", 301, 297, true, 91));
    content->SetSprite(Texels("Sheet2", 1500, 1400, true, 55));
    for (int frame = 0; frame < 3; ++frame) {
        target.RenderScene();
        EXPECT_EQ(Differing(Pixels(target), FreshFrame()), 0) << "frame " << frame << " after the change";
    }

    // A kept picture drawn at another size, and moved: drawn for the new box, not the old one.
    tinted->GetRect().SetSizeDelta({101, 77});
    content->GetRect().SetAnchoredPosition({37, -51});
    for (int frame = 0; frame < 3; ++frame) {
        target.RenderScene();
        EXPECT_EQ(Differing(Pixels(target), FreshFrame()), 0) << "frame " << frame << " after the resize";
    }
}

}  // namespace
