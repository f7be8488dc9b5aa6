/*
 * Places a landing marker and picks its animation by the steps left: above kPulseSteps it plays
 * one pass, from there on it loops ever faster.
 */
#include "UIFrame/GameField/Object/MarkObj.h"

#include "Platform/Core/GameObject.h"

void MarkObj::InitMark(Platform::Vec3 iPostion, float iScale) {
    Platform::Rect& rect = GetGameObject()->GetRect();
    rect.SetPosition(iPostion);
    rect.SetLocalScale({iScale, iScale, iScale});
    PlayOnce("stand_1");
}

void MarkObj::SetMarkAnime(const std::string& iAnimeName, bool iLoop) {
    Platform::SkeletonGraphic* anime = MarkAnimator.Get();
    if (anime == nullptr || !anime->IsValid()) return;
    anime->SetToSetupPose();
    anime->ClearTracks();
    anime->SetAnimation(0, iAnimeName, iLoop);
}

void MarkObj::SetMarkState(int iRestStep) {
    Platform::SkeletonGraphic* anime = MarkAnimator.Get();
    if (iRestStep > kPulseSteps) {
        if (active) {
            PlayOnce("stand_1");
            active = false;
        }
        return;
    }
    // Starting the loop only on the change into the pulsing state keeps later step counts from
    // throwing it back to its first frame.
    if (!active && anime != nullptr && anime->IsValid()) anime->SetAnimation(0, "stand", true);
    // The speed grows as steps run out: 10 left give 1 * 0.3 = 0.3, 1 left gives 10 * 0.3 = 3.0.
    if (anime != nullptr) anime->SetTimeScale(static_cast<float>(kPulseSteps + 1 - iRestStep) * kPulseRate);
    active = true;
}

void MarkObj::PlayOnce(const char* iName) {
    Platform::SkeletonGraphic* anime = MarkAnimator.Get();
    if (anime != nullptr && anime->IsValid()) anime->SetAnimation(0, iName, false);
}
