/*
 * Dresses the banner for one of two cases and schedules its removal; a missing widget is skipped
 * without stopping the rest.
 */
#include "UIFrame/GameField/Controller/StagePanelCtrler.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"

void StagePanelCtrler::OnInitStagePanel(bool iOpStage) {
    if (Platform::Image* panel = PanelImg.Get()) panel->SetSprite(iOpStage ? OperateImg : BattleImg);
    if (Platform::Text* content = StageContent.Get()) {
        content->SetText(Velmont::CmnFuncForUI::GetGameString(iOpStage ? kOperateText : kBattleText));
        content->SetColor(iOpStage ? green : red);
    }
    if (Platform::AudioSource* player = AudioPlayer.Get()) {
        // The clip has to be set before the player starts, since both cases share one player.
        player->SetClip(iOpStage ? OpClip : BtlClip);
        Velmont::CmnFuncForUI::PlayUIAudio(player);
    }
    Platform::Destroy(GetGameObject(), kLifeTime);
}
