/*
 * Places an effect under its parent from three extras, all read before the object is touched.
 */
#include "UIFrame/Animetor/EffectAnimator.h"

#include "Platform/Core/GameObject.h"

void EffectAnimator::InitAnimator(float iLastTime, const Extras& iExtras) {
    Platform::GameObject* parent = ExtraAt<Platform::GameObject*>(iExtras, 0);
    const float scale = ExtraAt<float>(iExtras, 1);
    const Platform::Vec3 position = ExtraAt<Platform::Vec3>(iExtras, 2);
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    // The parent comes first because the local scale is relative to it.
    GetGameObject()->SetParent(parent);
    GetRect().SetLocalScale({scale, scale, scale});
    GetRect().SetPosition(position);
}
