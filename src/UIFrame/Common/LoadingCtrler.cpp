/*
 * InitLoading dresses the screen and puts the runner at the left end, SetProgress stores a target
 * and a callback, Update moves the runner there frame by frame, and Arrive stops it and calls
 * back. The loading flag gates Update, so the runner stands still until SetProgress is called.
 * Percentages map to a local x around the road's middle, from minus to plus half of loadingLength.
 * On the way, Update raises the road tiles in order.
 */
#include "UIFrame/Common/LoadingCtrler.h"

#include <utility>

#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"

namespace {

// A picture of the list, one draw; none (and no draw) for an empty list.
Platform::SpritePtr PickOne(const std::vector<Platform::SpritePtr>& iPictures) {
    if (iPictures.empty()) return nullptr;
    return iPictures.at(static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(iPictures.size()))));
}

}  // namespace

void LoadingCtrler::InitLoading(bool iIsBK) {
    GetGameObject()->SetActive(true);
    if (Platform::Text* tips = Tips.Get()) {
        // The upper bound is exclusive, hence the + 1 that lets kLastTip be drawn.
        tips->SetText(Velmont::CmnFuncForUI::GetGameString(Platform::Random::Range(kFirstTip, kLastTip + 1)));
    }
    if (Platform::Image* bg = BG.Get()) bg->SetSprite(iIsBK ? ImgBK : ImgDG);
    if (Platform::GameObject* road = Road.Get()) {
        for (Platform::Image* tile : road->GetComponentsInChildren<Platform::Image>(true)) {
            // Each tile draws for itself, so pictures can repeat; with an empty list the tile
            // keeps the one it has.
            if (Platform::SpritePtr picture = PickOne(RoadImgs)) tile->SetSprite(std::move(picture));
        }
    }
    if (Platform::Image* runner = Chara.Get()) {
        if (Platform::SpritePtr picture = PickOne(iIsBK ? BKCharas : DGCharas)) runner->SetSprite(std::move(picture));
        Platform::Rect& rect = runner->GetRect();
        const Platform::Vec3 at = rect.LocalPosition();
        posTarget = at.x;
        // It waits at the start of the road for the first SetProgress.
        rect.SetLocalPosition({-loadingLength / 2.0f, at.y, 0.0f});
    }
}

void LoadingCtrler::SetProgress(int iProgress, Velmont::CmnFuncForUI::MethodSimple iRecall) {
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    // A call made before arrival replaces the waiting callback, which then never runs.
    methodRecall = std::move(iRecall);
    progress = iProgress;
    loading = true;
    // With a length of 800, 0 % gives -400, 50 % gives 0 and 100 % gives 400.
    posTarget = (static_cast<float>(iProgress) / 100.0f - 0.5f) * loadingLength;
}

void LoadingCtrler::CloseLoading() { GetGameObject()->SetActive(false); }

void LoadingCtrler::Update() {
    if (!loading) return;
    Platform::Image* runner = Chara.Get();
    // Without a runner there is no way to cover, so the target counts as reached at once and the
    // caller still gets its callback.
    if (runner == nullptr) {
        Arrive();
        return;
    }
    Platform::Rect& rect = runner->GetRect();
    Platform::Vec3 at = rect.LocalPosition();
    if (at.x >= posTarget) {
        // Arrived, also when the target lies behind the runner.
        Arrive();
        return;
    }
    at.x += speed * Platform::Time::DeltaTime();
    rect.SetLocalPosition(at);
    Platform::GameObject* road = Road.Get();
    if (road == nullptr) return;
    // Turns x back into a fraction, the inverse of the formula in SetProgress: with a length of
    // 800, x = 0 gives 0.5, which is where tile 9 of 18 steps is due.
    const float fraction = at.x / loadingLength + 0.5f;
    if (boardIndex < road->ChildCount() &&
        fraction >= static_cast<float>(boardIndex) / static_cast<float>(kRoadSteps)) {
        if (auto* tile = road->GetChild(boardIndex)->GetComponent<Platform::ParamAnimator>()) tile->SetBool("Up", true);
        // At most one tile is raised per frame, so after a long frame the rest follow in later
        // ones. The index also moves past a tile without an animator, which would otherwise block
        // those behind it.
        ++boardIndex;
    }
}

void LoadingCtrler::Arrive() {
    loading = false;
    // Taken out before the call, so that a callback that sets a new target keeps it.
    Velmont::CmnFuncForUI::MethodSimple recall = std::move(methodRecall);
    methodRecall = nullptr;
    if (progress == 100) {
        if (Platform::SkeletonGraphic* goal = GoalAnime.Get()) {
            // Pose and tracks are reset first, so that nothing of an earlier run carries over into
            // this one.
            goal->SetToSetupPose();
            goal->ClearTracks();
            goal->SetAnimation(0, "dead", false);
        }
        // Hiding waits for kCloseDelay, while the callback below runs right away with the screen
        // still up.
        Invoke("CloseLoading", kCloseDelay, [this] { CloseLoading(); });
    }
    if (recall) recall();
}
