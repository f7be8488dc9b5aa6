#pragma once

// The loading screen: a runner crosses a road of tiles while a scene is prepared, over a random
// hint. The caller moves the runner to a percentage and is called back once it gets there; at
// 100 % the goal plays and the screen hides itself half a second later.

#include <vector>

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class LoadingCtrler : public Platform::Component {
public:
    // The runner.
    Platform::Handle<Platform::Image> Chara;
    // Its children are the road tiles, each with an animator that has the bool "Up".
    Platform::Handle<Platform::GameObject> Road;
    Platform::Handle<Platform::Text> Tips;
    Platform::Handle<Platform::Image> BG;
    Platform::Handle<Platform::SkeletonGraphic> GoalAnime;
    Platform::SpritePtr ImgBK;
    Platform::SpritePtr ImgDG;
    std::vector<Platform::SpritePtr> BKCharas;
    std::vector<Platform::SpritePtr> DGCharas;
    std::vector<Platform::SpritePtr> RoadImgs;

    // Next road tile to raise; raised tiles stay raised for the life of the screen.
    int boardIndex = 0;
    // The target percentage.
    int progress = 0;
    // The runner's target local x.
    float posTarget = 0.0f;
    // Length of the road in design units.
    float loadingLength = 800.0f;
    // Design units per second.
    float speed = 350.0f;
    // The runner is moving.
    bool loading = false;
    // Called once on arrival.
    Velmont::CmnFuncForUI::MethodSimple methodRecall;

    // Hints are the texts of these ids, one picked at random.
    static constexpr int kFirstTip = 9000;
    static constexpr int kLastTip = 9024;
    // The tile test divides the road into this many steps.
    static constexpr int kRoadSteps = 18;
    static constexpr float kCloseDelay = 0.5f;

    // Shows the screen dressed for camp 1 (iIsBK) or camp 2, the runner at the road's start.
    void InitLoading(bool iIsBK);
    // Moves the runner toward iProgress percent; iRecall (may be empty) runs once it arrives.
    void SetProgress(int iProgress, Velmont::CmnFuncForUI::MethodSimple iRecall);
    void CloseLoading();

    static void Fields(Platform::Layout::FieldList<LoadingCtrler>& f) {
        f.Bind("Chara", &LoadingCtrler::Chara)
            .Bind("Road", &LoadingCtrler::Road)
            .Bind("Tips", &LoadingCtrler::Tips)
            .Bind("BG", &LoadingCtrler::BG)
            .Bind("GoalAnime", &LoadingCtrler::GoalAnime)
            .Bind("ImgBK", &LoadingCtrler::ImgBK)
            .Bind("ImgDG", &LoadingCtrler::ImgDG)
            .Bind("BKCharas", &LoadingCtrler::BKCharas)
            .Bind("DGCharas", &LoadingCtrler::DGCharas)
            .Bind("RoadImgs", &LoadingCtrler::RoadImgs)
            .Bind("loadingLength", &LoadingCtrler::loadingLength)
            .Bind("speed", &LoadingCtrler::speed)
            .Method("CloseLoading", &LoadingCtrler::CloseLoading);
    }

protected:
    void Update() override;

private:
    void Arrive();
};
