/*
 * Places a text from the extras, then lets Update run its life: one fitting of the box, a steady
 * rise and a fade, until startTime reaches lastTime. The fitting stands before the activeFlag
 * check, so it does not depend on that flag.
 */
#include "UIFrame/Animetor/TextAnimator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

void TextAnimator::InitAnimator(float iLastTime, const Extras& iExtras) {
    std::string text = ExtraText(iExtras, 0);
    Platform::GameObject* parent = ExtraAt<Platform::GameObject*>(iExtras, 1);
    const Platform::Vec3 position = ExtraAt<Platform::Vec3>(iExtras, 2);
    startFrame = static_cast<int>(Platform::Time::FrameCount());
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    if (Platform::Text* content = Content.Get()) content->SetText(std::move(text));
    GetGameObject()->SetParent(parent);
    GetRect().SetPosition(position);
    GetRect().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void TextAnimator::Update() {
    // The text's size is known once it has been laid out in the frame it was set.
    if (Platform::Time::FrameCount() == static_cast<uint64_t>(startFrame) + 1) {
        if (const Platform::Text* content = Content.Get()) {
            GetRect().SetSize({content->PreferredWidth() + static_cast<float>(WidthPlus),
                               content->PreferredHeight() + kHeightPlus});
        }
    }
    if (!activeFlag) return;
    const float dt = FrameTime();
    startTime += dt;
    if (startTime >= lastTime) {
        activeFlag = false;
        Platform::Destroy(GetGameObject());
        return;
    }
    Platform::Vec3 position = GetRect().Position();
    position.y += speed * dt;
    GetRect().SetPosition(position);
    // The factor 2 belongs to kFadeTime: 0.5 s at 2 per second takes the alpha from 1 to 0, so the
    // two must change together. With a lastTime of 2 the fade begins at 1.5.
    if (startTime >= lastTime - kFadeTime) {
        if (Platform::CanvasGroup* group = CG.Get()) group->SetAlpha(group->Alpha() - 2.0f * dt);
    }
}
