/*
 * Picks skeleton data and a voice clip by the step count in the extras, then plays the graphic's
 * one animation; without a graphic the visual part is skipped and the voice still plays.
 */
#include "UIFrame/Animetor/RestStepObj.h"

#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/Common/CmnFuncForUI.h"

void RestStepObj::InitAnimator(float iLastTime, const Extras& iExtras) {
    const int32_t steps = ExtraAt<int32_t>(iExtras, 0);
    BaseAnimator::InitAnimator(iLastTime, iExtras);
    // Scheduled first, so that data without "dead" cannot leave the object behind.
    Platform::Destroy(GetGameObject(), kLifeTime);
    Platform::SkeletonGraphic* number = RestStep.Get();
    if (number != nullptr) {
        number->SetData(Platform::Resources::Load<Platform::SkeletonData>("Spine/CountDown/daojishi_" +
                                                                          std::to_string(steps) + "_SkeletonData"));
    }
    // Stays null for a count outside 1 to 5, which then plays no voice, although the data path is
    // still built from it: 7 asks for "daojishi_7_SkeletonData".
    const Platform::AudioClipPtr* voice = nullptr;
    switch (steps) {
        case 1: voice = &Clip1; break;
        case 2: voice = &Clip2; break;
        case 3: voice = &Clip3; break;
        case 4:
        case 5: voice = &Clip54; break;
        default: break;
    }
    if (voice != nullptr) Velmont::CmnFuncForUI::PlayUIAudio(*voice, AudioPlayer.Get());
    if (number != nullptr) {
        number->Initialize(true);
        number->SetAnimation(0, "dead", false);
    }
}
