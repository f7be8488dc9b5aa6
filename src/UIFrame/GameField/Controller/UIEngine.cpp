#include "UIFrame/GameField/Controller/UIEngine.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/BuildObj.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"

proto::GameInput UIEngine::EngineInfo;

UIEngine::UIEngine() = default;
UIEngine::~UIEngine() = default;

Velmont::ChessGame::BaseEngine* UIEngine::GetBoardEngine() { return engine.get(); }

void UIEngine::ShowRefusal(const std::string& iInfo, const Platform::AudioClipPtr& iClip,
                           Platform::AudioSource* iPlayer) {
    const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width() / 2),
                                static_cast<float>(Platform::Screen::Height() / 2), 0.0f};
    Velmont::CmnFuncForUI::CreateInfo(iInfo, GetGameObject(), centre, kRefusalTime, 1.0f);
    if (iPlayer != nullptr) Velmont::CmnFuncForUI::PlayUIAudio(iClip, iPlayer);
}

void UIEngine::OnClickBuild(BuildObj* iBuild) {
    if (iBuild == nullptr || iBuild->Source() == nullptr) return;
    BoardCtrler* board = Board.Get();
    if (board == nullptr || board->OnShowBuildTap() == nullptr) return;
    if (!engine) return;
    using Velmont::CmnFuncForUI::GetGameString;
    const BuildingConfig& row = *iBuild->Source();
    if (engine->RsrcWood() < iBuild->Cost()) {
        ShowRefusal(GetGameString(kWoodText) + GetGameString(kNotEnoughText), iBuild->RsrcNotEnough,
                    iBuild->AudioPlayer.Get());
        return;
    }
    if (iBuild->CntLmt()) {
        ShowRefusal(row.Name() + GetGameString(kLimitText), iBuild->RsrcNotEnough, iBuild->AudioPlayer.Get());
        return;
    }
    if (row.ID() == BuildTapObj::kRemoveCardID) {
        waitingToRemove = iBuild->RowIdx();
        Platform::Handle<UIEngine> self(this);
        Velmont::CmnFuncForUI::CreateConfirmBox(
            Platform::TemplateRef{}, GetGameObject(), GetGameString(kRemoveConfirmText),
            [self] {
                if (UIEngine* screen = self.Get()) screen->OnClickBuildExtra();
            },
            nullptr, AudioPlayer.Get());
        return;
    }
    if (Platform::AudioSource* player = iBuild->AudioPlayer.Get()) {
        Velmont::CmnFuncForUI::PlayUIAudio(iBuild->ClipSelect, player);
    }
    SendBuild(row.ID(), iBuild->RowIdx());
}

void UIEngine::OnClickBuildExtra() { SendBuild(BuildTapObj::kRemoveCardID, waitingToRemove); }

void UIEngine::SendBuild(int32_t iBuildingID, int32_t iRow) {
    if (!engine || iBuildingID < 0 || iRow < 0) return;
    proto::SupplyInput input;
    input.set_supply_id(static_cast<uint32_t>(iBuildingID));
    proto::Position* target = input.add_targets();
    target->set_row_idx(static_cast<uint32_t>(iRow));
    target->set_col_idx(static_cast<uint32_t>(Velmont::BuildingSlotColumn));
    engine->ExecuteBuild(input);
    EventAnalysis();
}
