#pragma once

// A rectangle of one colour: the smallest Graphic, for layout, hit and render tests.

#include "Platform/Render/RenderContext.h"
#include "Platform/UI/Graphic.h"

namespace PlatformTest {

class SolidGraphic : public Platform::Graphic {
public:
    explicit SolidGraphic(Platform::Color iColor = Platform::Color::White()) { SetColor(iColor); }
    void Draw(Platform::RenderContext& ioContext, const Platform::DrawArgs& iArgs) override {
        ioContext.FillQuad(WorldQuad(), DrawColor(iArgs));
        ++drawCount;
        lastAlpha = iArgs.alpha;
    }
    int drawCount = 0;
    float lastAlpha = -1.0f;
};

// A named box under iParent: size in local units, pivot at the centre, positioned by its
// anchored position relative to the parent's centre.
inline Platform::GameObject* MakeBox(const std::string& iName, Platform::GameObject* iParent, Platform::Vec2 iSize,
                                     Platform::Vec2 iPosition = {}, Platform::Color iColor = Platform::Color::White()) {
    Platform::GameObject* box = Platform::GameObject::Create(iName, iParent);
    box->GetRect().SetSizeDelta(iSize);
    box->GetRect().SetAnchoredPosition(iPosition);
    box->AddComponent<SolidGraphic>(iColor);
    return box;
}

}  // namespace PlatformTest
