#pragma once

// The banner that announces the operating phase or a battle, with its sound; it goes by
// itself after a moment.

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"

class StagePanelCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Image> PanelImg;
    Platform::Handle<Platform::Text> StageContent;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr OpClip;
    Platform::AudioClipPtr BtlClip;
    Platform::SpritePtr BattleImg;
    Platform::SpritePtr OperateImg;
    // The text's colours: battle, operating phase.
    Platform::Color red{98.0f / 255.0f, 18.0f / 255.0f, 18.0f / 255.0f, 1.0f};
    Platform::Color green{38.0f / 255.0f, 70.0f / 255.0f, 23.0f / 255.0f, 1.0f};

    static constexpr int kOperateText = 508;
    static constexpr int kBattleText = 509;
    static constexpr float kLifeTime = 1.5f;

    // iOpStage: the operating phase begins (else a battle).
    void OnInitStagePanel(bool iOpStage);

    static void Fields(Platform::Layout::FieldList<StagePanelCtrler>& f) {
        f.Bind("PanelImg", &StagePanelCtrler::PanelImg)
            .Bind("StageContent", &StagePanelCtrler::StageContent)
            .Bind("AudioPlayer", &StagePanelCtrler::AudioPlayer)
            .Bind("OpClip", &StagePanelCtrler::OpClip)
            .Bind("BtlClip", &StagePanelCtrler::BtlClip)
            .Bind("BattleImg", &StagePanelCtrler::BattleImg)
            .Bind("OperateImg", &StagePanelCtrler::OperateImg)
            .Bind("red", &StagePanelCtrler::red)
            .Bind("green", &StagePanelCtrler::green);
    }
};
