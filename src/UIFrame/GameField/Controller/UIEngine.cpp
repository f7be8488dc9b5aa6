/*
 * Sets up a stage and turns the player's taps into engine commands. Start builds the engine from
 * the static EngineInfo once a hard run's modifiers are written into it, and the loading screen
 * gets SetGameStart as the callback of its last step. The handlers for buildings, supplies,
 * effects, the early fight and advert rewards act on the engine and then call EventAnalysis so
 * that the screen follows. A supply spans several taps: OnClickSupply opens the pick,
 * MemoTargetTiles collects cells in splyBldTgts while s_b_Idx counts them, and ResetSplyBld clears
 * both after sending or cancelling.
 */
#include "UIFrame/GameField/Controller/UIEngine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "BackFrame/BattleFrame/Buff/Buff_ChgCheRange.h"
#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/BuffConfig.h"
#include "Config/CharaConfig.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfig.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Time.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/EventPlayer.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/StoryEventPlayer.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/BuildObj.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/TargetObj.h"

using Velmont::Cell;
using Velmont::CellList;
using Velmont::SupplyTarget;
using Velmont::ChessGame::CheBase;
namespace Cmn = Velmont::CmnFuncForUI;

proto::GameInput UIEngine::EngineInfo;

namespace {

// The advert reward of a stage (before the easy degree halves it) and which buttons it shows.
struct AdReward {
    int amount = 0;
    bool wood = false;
    bool iron = false;
};

// Returns false for a stage without an entry and leaves oReward untouched, so the caller must test
// the result before using it. Stage 103, for example, yields 20 with both the wood and the iron
// button.
bool StageAdReward(uint32_t iStageID, AdReward& oReward) {
    switch (iStageID) {
        case 100:
        case 200:
            oReward = {10, false, false};
            return true;
        case 101:
        case 201:
            oReward = {10, true, false};
            return true;
        case 102:
        case 202:
            oReward = {12, true, true};
            return true;
        case 103:
        case 104:
        case 203:
        case 204:
            oReward = {20, true, true};
            return true;
        case 105:
        case 205:
        case 1006:
        case 1007:
        case 1008:
            oReward = {30, true, true};
            return true;
        case 1000:
        case 1001:
        case 1002:
            oReward = {10, true, true};
            return true;
        case 1003:
        case 1004:
        case 1005:
            oReward = {20, true, true};
            return true;
        case 1009:
            oReward = {40, true, true};
            return true;
        default:
            return false;
    }
}

// A button that is not wired, or one without a text, is skipped, so callers need no check of their
// own.
void SetLabel(BtnBaseCtrler* iButton, const std::string& iText) {
    if (iButton != nullptr && iButton->BtnText) iButton->BtnText->SetText(iText);
}

// iMark must not be empty, because an empty mark matches at any position and the search would not
// end.
void ReplaceAll(std::string& ioText, const std::string& iMark, const std::string& iWith) {
    // The search resumes behind the inserted text, so a replacement that contains the mark itself
    // is not replaced again.
    for (size_t at = ioText.find(iMark); at != std::string::npos; at = ioText.find(iMark, at + iWith.size())) {
        ioText.replace(at, iMark.size(), iWith);
    }
}

// A supply card the gold does not pay for.
constexpr Platform::Color kDimmed{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Platform::Color kUndimmed{1.0f, 1.0f, 1.0f, 1.0f};

// The buff that changes a piece's move range for good (supply 3 does not take such a piece).
bool IsRangeChange(const Velmont::BaseBuff* iBuff) {
    // A dynamic_cast of a null pointer gives null, so an empty buff entry counts as no range
    // change.
    return dynamic_cast<const Velmont::ChessGame::Buff_ChgCheRange*>(iBuff) != nullptr;
}

// Text 155 to 165 by the kind being picked; 0 keeps the text.
int TargetHintText(SupplyTarget iKind) {
    switch (iKind) {
        case SupplyTarget::Tile:
            return 155;
        case SupplyTarget::Empty:
            return 156;
        case SupplyTarget::Chess:
            return 157;
        case SupplyTarget::Chara:
            return 158;
        case SupplyTarget::Rsrc:
            return 159;
        case SupplyTarget::Building:
            return 160;
        case SupplyTarget::CharaLv2:
            return 161;
        case SupplyTarget::CharaDiff:
            return 162;
        case SupplyTarget::ChessUnRanged:
            return 163;
        case SupplyTarget::EmptyAndSelf:
            return 164;
        case SupplyTarget::Self:
            return 165;
        default:
            return 0;
    }
}

}  // namespace

// EventAnalysis and Replaying use the player without a null check, so it is created with the
// screen and has to stay set.
UIEngine::UIEngine() : player(std::make_unique<StoryEventPlayer>(*this)) {}
// Defaulted here and not in the header, where EventPlayer is only forward declared: the unique_ptr
// needs the complete type to delete it.
UIEngine::~UIEngine() = default;

Velmont::ChessGame::BaseEngine* UIEngine::GetBoardEngine() { return engine.get(); }

void UIEngine::EventAnalysis() { player->Play(); }

bool UIEngine::Replaying() const { return player->Busy(); }

// The music is chosen by the engine's stage ID, with 1000 as the first wild stage, before the base
// class starts the game.
void UIEngine::SetGameStart() {
    if (BGMPlayer && engine) {
        BGMPlayer->SetClip(engine->stageID < static_cast<int32_t>(kFirstWild) ? BGMStory : BGMWild);
    }
    UIBaseEngine::SetGameStart();
}

// The order of the steps matters: the modifiers are topped up before the engine is built from
// EngineInfo, and the advert rewards come after it because they read the engine's stage ID and
// degree.
void UIEngine::Start() {
    // A screen outside its scene (no loading screen wired) is a bare controller: nothing to set up.
    if (!Loading) return;
    // A stage ID of 0 counts as no stage chosen, and the screen goes back to the menu.
    if (EngineInfo.stage_id() == 0) {
        Platform::SceneManager::LoadScene(Cmn::MainScene);
        return;
    }
    const uint32_t stageID = EngineInfo.stage_id();
    // A wild stage draws its side at about even odds. Below 1000 the stage decides: 100 to 105
    // give true and the others false, so 203 gives false.
    const bool campOne =
        stageID >= kFirstWild ? Platform::Random::Range(0, 101) < 50 : (stageID >= 100 && stageID <= 105);
    Loading->InitLoading(campOne);
    Loading->SetProgress(10, nullptr);

    if (EngineInfo.stage_degree() == proto::SD_Hard) TopUpStageBuffs();

    // Below 300 the hundreds of the ID pick the picture: 104 / 100 gives 1 and 205 / 100 gives 2.
    // From 300 on the number is drawn.
    const int background = stageID < kFirstNonStory ? static_cast<int>(stageID / 100) : Platform::Random::Range(1, 3);
    if (BattleBG) BattleBG->SetSpritePath("UI/BigPicture/BattleBG_" + std::to_string(background));

    try {
        engine = std::make_unique<Velmont::ChessGame::ChessEngine>(EngineInfo);
    } catch (const std::exception& e) {
        // An input the tables cannot set up: nothing to play, back to the menu.
        Platform::Log::Error(std::string("GameField: the stage cannot be set up: ") + e.what());
        if (ErrorInfo) ErrorInfo->SetText(e.what());
        Platform::SceneManager::LoadScene(Cmn::MainScene);
        return;
    }
    Loading->SetProgress(50, nullptr);

    SetShowRangeText();
    const proto::UserData& data = GameParameter::Instance().playerData;
    if (MainVol) MainVol->ActiveSBObj(static_cast<int>(data.main_vol()));
    if (BGMVol) BGMVol->ActiveSBObj(static_cast<int>(data.bgm_vol()));
    if (AudioVol) AudioVol->ActiveSBObj(static_cast<int>(data.audio_vol()));
    ReSetBGMVol();
    if (PlayerInfo) PlayerInfo->InitUserInfo();
    SetChessTipsEnabled(true);
    // The effect button glows only once an IronRefresh finds the next effect affordable.
    if (EftBldAnime) EftBldAnime->SetEnabled(false);

    if (StageInfo) {
        std::string number = Cmn::GetGameString(kStageNoText);
        // The text's # becomes the position within the chapter, counted from 1, and the stage
        // count: stage 102 gives 102 % 100 + 1 = 3, followed by a slash and the count.
        ReplaceAll(number, "#",
                   std::to_string(stageID % 100 + 1) + "/" +
                       std::to_string(StageConfigMgr::Instance().GetStageCount(static_cast<int32_t>(stageID))));
        StageInfo->SetText(Cmn::GetGameString(stageID < kFirstWild ? kStoryText : kWildText) + "\t\t" + number);
    }
    if (GameResult) GameResult->SetID(static_cast<int32_t>(stageID));

    // The callbacks capture a handle and not this, and each tests it when it runs, since the
    // screen may be gone by then.
    const Platform::Handle<UIEngine> self(this);
    Loading->SetProgress(90, [self] {
        if (UIEngine* screen = self.Get()) screen->SetGameStart();
    });
    if (adCtrler) {
        adCtrler->Init();
        adCtrler->RewardMethod = [self] {
            if (UIEngine* screen = self.Get()) screen->AdRecallMethod();
        };
    }
    // Needs the engine built above, whose stage ID it takes.
    SetStageAdRewards(static_cast<uint32_t>(engine->stageID));
}

void UIEngine::Update() { StepMovingChesses(Platform::Time::DeltaTime()); }

// Draws modifiers until the player owns as many as the stage's number within its chapter, then
// copies the whole list into EngineInfo. Story stages and the others keep separate lists. It must
// run before the engine is created from EngineInfo.
void UIEngine::TopUpStageBuffs() {
    GameParameter& state = GameParameter::Instance();
    const uint32_t stageID = EngineInfo.stage_id();
    // The list is fetched anew at each call, so the loop sees what SelectStageBuff has added in an
    // earlier round.
    const auto owned = [&state, stageID]() -> const google::protobuf::RepeatedField<uint32_t>& {
        return stageID < kFirstNonStory ? state.playerData.stage_buffs() : state.playerData.wild_stage_buffs();
    };
    // Stage 203 with one modifier owned gives 3 - 1 = 2 draws. The subtraction is signed, so
    // owning more than needed gives a negative number and the loop does not run: stage 101 with
    // two owned gives -1.
    const int64_t missing = static_cast<int64_t>(stageID % 100) - owned().size();
    for (int64_t i = 0; i < missing; ++i) {
        // A fresh local list for each round; the owned modifiers are erased from it so that none
        // of them is drawn twice.
        std::vector<const StageBuffConfig*> candidates = StageBuffConfigMgr::Instance().GetAll(false);
        for (uint32_t id : owned()) {
            auto it = std::find_if(candidates.begin(), candidates.end(), [id](const StageBuffConfig* iRow) {
                // Both IDs are widened to 64 bits so that a signed and an unsigned value compare
                // by their true size.
                return iRow != nullptr && static_cast<int64_t>(iRow->ID()) == static_cast<int64_t>(id);
            });
            if (it != candidates.end()) candidates.erase(it);
        }
        // With nothing left to draw, the player simply ends up with fewer modifiers than the stage
        // number asks for.
        if (candidates.empty()) continue;
        // The result is used as an index, which relies on Range leaving out its upper bound; the
        // check above makes sure there is at least one candidate.
        const int drawn = Platform::Random::Range(0, static_cast<int>(candidates.size()));
        state.SelectStageBuff(static_cast<uint32_t>(candidates[static_cast<size_t>(drawn)]->ID()), stageID);
    }
    // The input is rewritten from the stored list, not appended to, so modifiers it already
    // carried do not appear twice.
    EngineInfo.clear_stage_buffs();
    for (uint32_t id : owned()) EngineInfo.add_stage_buffs(id);
}

// A stage without an entry keeps the buttons and adRsrcNum as they are.
void UIEngine::SetStageAdRewards(uint32_t iStageID) {
    AdReward reward;
    if (StageAdReward(iStageID, reward)) SetAdSbZJY(reward.wood, reward.iron, reward.amount);
}

void UIEngine::SetAdSbZJY(bool iWoodTrue, bool iIronTrue, int iNumber) {
    // The engine's degree takes precedence; the input stands in while no engine exists.
    const bool hard = engine ? engine->stgDegree == proto::SD_Hard : EngineInfo.stage_degree() == proto::SD_Hard;
    // A table value of 30 pays 30 on hard and 15 otherwise. GetAward later adds this same number,
    // so the labels and the payout agree.
    adRsrcNum = hard ? iNumber : iNumber / 2;
    const std::string amount = std::to_string(adRsrcNum);
    SetLabel(BtnADGold.Get(), "黄金\t+" + amount);
    // Wood and iron can be hidden for a stage, while the gold button gets its label and keeps its
    // visibility.
    if (BtnADWood) {
        BtnADWood->GetGameObject()->SetActive(iWoodTrue);
        SetLabel(BtnADWood.Get(), "木材\t+" + amount);
    }
    if (BtnADIron) {
        BtnADIron->GetGameObject()->SetActive(iIronTrue);
        SetLabel(BtnADIron.Get(), "钢铁\t+" + amount);
    }
}

void UIEngine::ShowRefusal(const std::string& iInfo, const Platform::AudioClipPtr& iClip,
                           Platform::AudioSource* iPlayer) {
    const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width() / 2),
                                static_cast<float>(Platform::Screen::Height() / 2), 0.0f};
    Cmn::CreateInfo(iInfo, GetGameObject(), centre, kRefusalTime, 1.0f);
    if (iPlayer != nullptr) Cmn::PlayUIAudio(iClip, iPlayer);
}

// --- Buildings

BuildTapObj* UIEngine::SlotCard(int iRow) const {
    Platform::GameObject* slots = buildList.Get();
    if (slots == nullptr || iRow < 0 || iRow >= slots->ChildCount()) return nullptr;
    return slots->GetChild(iRow)->GetComponent<BuildTapObj>();
}

// The checks run in a fixed order: wood first, then the building limit, and last the demolition
// card, which asks for confirmation before anything is sent. A refused tap leaves the engine
// untouched.
void UIEngine::OnClickBuild(BuildObj* iBuild) {
    if (iBuild == nullptr || iBuild->Source() == nullptr) return;
    BoardCtrler* board = Board.Get();
    if (board == nullptr || board->OnShowBuildTap() == nullptr) return;
    if (!engine) return;
    const BuildingConfig& row = *iBuild->Source();
    // Having exactly the price is enough: 50 wood pays for a cost of 50, while 49 is refused.
    if (engine->RsrcWood() < iBuild->Cost()) {
        ShowRefusal(Cmn::GetGameString(kWoodText) + Cmn::GetGameString(kNotEnoughText), iBuild->RsrcNotEnough,
                    iBuild->AudioPlayer.Get());
        return;
    }
    if (iBuild->CntLmt()) {
        ShowRefusal(row.Name() + Cmn::GetGameString(kLimitText), iBuild->RsrcNotEnough, iBuild->AudioPlayer.Get());
        return;
    }
    if (row.ID() == BuildTapObj::kRemoveCardID) {
        // The confirmation callback takes no arguments, so the row is kept here until
        // OnClickBuildExtra reads it.
        waitingToRemove = iBuild->RowIdx();
        const Platform::Handle<UIEngine> self(this);
        Cmn::CreateConfirmBox(
            Platform::TemplateRef{}, GetGameObject(), Cmn::GetGameString(kRemoveConfirmText),
            [self] {
                if (UIEngine* screen = self.Get()) screen->OnClickBuildExtra();
            },
            nullptr, AudioPlayer.Get());
        return;
    }
    if (Platform::AudioSource* clickPlayer = iBuild->AudioPlayer.Get()) {
        Cmn::PlayUIAudio(iBuild->ClipSelect, clickPlayer);
    }
    SendBuild(row.ID(), iBuild->RowIdx());
}

void UIEngine::OnClickBuildExtra() { SendBuild(BuildTapObj::kRemoveCardID, waitingToRemove); }

void UIEngine::SendBuild(int32_t iBuildingID, int32_t iRow) {
    // Both numbers are cast to unsigned for the message, where a negative one would turn into a
    // huge value, so they are rejected first.
    if (!engine || iBuildingID < 0 || iRow < 0) return;
    proto::SupplyInput input;
    input.set_supply_id(static_cast<uint32_t>(iBuildingID));
    proto::Position* target = input.add_targets();
    target->set_row_idx(static_cast<uint32_t>(iRow));
    // A building is addressed like a supply target: the row is the slot's, the column is the fixed
    // one for building slots.
    target->set_col_idx(static_cast<uint32_t>(Velmont::BuildingSlotColumn));
    engine->ExecuteBuild(input);
    EventAnalysis();
}

// Each card recounts because one change can affect several slots' counts, while price and list are
// refreshed for slot idx alone. An idx that matches no slot still recounts them all.
Platform::Task UIEngine::BuildObjRefreshDelay(int idx, int, int, std::function<void()> iThen) {
    co_await Platform::Seconds(kBuildRefreshDelay);
    try {
        // The list is looked up after the wait, not before it, as it may have changed in the
        // meantime.
        if (Platform::GameObject* slots = buildList.Get()) {
            for (int i = 0; i < slots->ChildCount(); ++i) {
                BuildTapObj* card = slots->GetChild(i)->GetComponent<BuildTapObj>();
                if (card == nullptr) continue;
                card->RfhCount();
                if (i == idx) {
                    card->RfhCost();
                    card->RfhList();
                }
            }
        }
    } catch (const std::exception& e) {
        if (ErrorInfo) ErrorInfo->SetText(e.what());
        Platform::Log::Error(std::string("BuildObjRefreshDelay: ") + e.what());
    }
    // Stands outside the try block so that the continuation also runs after a refresh that failed
    // with a standard exception; otherwise whatever waits for it would stop.
    if (iThen) iThen();
}

// --- Supplies

size_t UIEngine::TargetKindCount() const {
    const SupplyObj* card = onSelSply.Get();
    if (card == nullptr || card->Source() == nullptr) return 0;
    return card->Source()->Cfg().Types().size();
}

// Refuses a card that is cooling down or too dear; otherwise it starts a new pick and offers the
// cells for the first target kind. The remaining kinds follow from MemoTargetTiles.
void UIEngine::OnClickSupply(SupplyObj* iSply) {
    if (iSply == nullptr || iSply->Source() == nullptr || !engine) return;
    const Velmont::ChessGame::BaseSupply& supply = *iSply->Source();
    if (supply.CoolDown() > 0) {
        ShowRefusal(Cmn::GetGameString(kCoolingText), iSply->RsrcNotEnough, iSply->AudioPlayer.Get());
        return;
    }
    if (engine->RsrcGold() < supply.Cost()) {
        ShowRefusal(Cmn::GetGameString(kGoldText) + Cmn::GetGameString(kNotEnoughText), iSply->RsrcNotEnough,
                    iSply->AudioPlayer.Get());
        return;
    }
    if (Platform::AudioSource* cardPlayer = iSply->AudioPlayer.Get()) Cmn::PlayUIAudio(iSply->ClipSelect, cardPlayer);
    // Ends a pick that may still be open. It has to come before the lines below, because it hides
    // the hint and the lock and clears onSelSply.
    ResetSplyBld();
    if (OPTips) OPTips->GetGameObject()->SetActive(true);
    onSelSply = iSply;
    if (LockSplyBld) LockSplyBld->GetGameObject()->SetActive(true);
    const std::vector<SupplyTarget>& kinds = supply.Cfg().Types();
    // A supply without target kinds passes None, for which GetPosByType finds no cell.
    if (Board) Board->SetTileAsSplyTgt(true, GetPosByType(kinds.empty() ? SupplyTarget::None : kinds.front()));
}

// Records one picked cell and either offers the cells for the next kind or, after the last one,
// sends the supply with its targets in pick order. With two kinds, the first pick makes s_b_Idx 1,
// which is below 2, so kinds[1] is offered; the second makes it 2 and the supply is sent.
void UIEngine::MemoTargetTiles(TargetObj* iTargetTile) {
    SupplyObj* card = onSelSply.Get();
    if (card == nullptr || iTargetTile == nullptr || card->Source() == nullptr) return;
    splyBldTgts.emplace_back(iTargetTile);
    s_b_Idx += 1;
    const std::vector<SupplyTarget>& kinds = card->Source()->Cfg().Types();
    if (static_cast<size_t>(s_b_Idx) < kinds.size()) {
        ChessObj* view = GetChess(iTargetTile->RowIdx(), iTargetTile->ColIdx());
        if (view != nullptr && view->Source() != nullptr) {
            // Must be set before GetPosByType below, which compares candidates with this character
            // for the CharaDiff kind. A cell without a character leaves the earlier one in place.
            if (Velmont::ChessGame::CheChara* chara = view->Source()->AsChara()) onSelChara = chara;
        }
        if (Board) Board->SetTileAsSplyTgt(true, GetPosByType(kinds[static_cast<size_t>(s_b_Idx)]));
        if (card->Source()->Cfg().ID() == 2 && OnSelSplyTipsChess && engine &&
            engine->IsOnBoard(iTargetTile->RowIdx(), iTargetTile->ColIdx())) {
            // Supply 2's preview depends on the first pick alone, so it is filled once here and
            // EnterTile merely moves it.
            OnSelSplyTipsChess->ChessInit(engine->GetChess(iTargetTile->RowIdx(), iTargetTile->ColIdx()), nullptr);
        }
        return;
    }
    proto::SupplyInput input;
    input.set_supply_id(static_cast<uint32_t>(card->Source()->Cfg().ID()));
    for (const auto& picked : splyBldTgts) {
        // A tile that no longer exists is left out of the targets.
        if (!picked) continue;
        proto::Position* target = input.add_targets();
        target->set_row_idx(static_cast<uint32_t>(picked->RowIdx()));
        target->set_col_idx(static_cast<uint32_t>(picked->ColIdx()));
    }
    if (engine) engine->ExecuteSupply(input);
    EventAnalysis();
    // Comes last, since the loop above still reads the picked tiles that this clears.
    ResetSplyBld();
}

void UIEngine::AreaBounds(const TargetObj& iTile, int& oMinRow, int& oMaxRow, int& oMinCol, int& oMaxCol) const {
    const SupplyObj* card = onSelSply.Get();
    // The effect range is a full width, and half of what surrounds the centre is the reach to each
    // side: 3 gives (3 - 1) / 2 = 1, and 1 gives 0. Without a card the area is the single cell.
    const int range = card != nullptr && card->Source() != nullptr ? card->Source()->Cfg().EffectRange() : 1;
    GetRectSize(iTile.RowIdx(), iTile.ColIdx(), (range - 1) / 2, oMinRow, oMaxRow, oMinCol, oMaxCol);
}

void UIEngine::ShowMergePreview(const TargetObj& iTile) {
    ChessTipsObj* preview = OnSelSplyTipsChess.Get();
    if (preview == nullptr || !Board || Board->GetTile(iTile.RowIdx(), iTile.ColIdx()) == nullptr) return;
    preview->GetGameObject()->SetActive(true);
    preview->GetRect().SetPosition(Board->GetTilePosition(iTile.RowIdx(), iTile.ColIdx()));
}

// Shows what the supply would do at the hovered cell: its area, the valid-target hint, the merge
// preview for the second pick of supplies 2 and 5, and the lit resources for supply 6. ExitTile
// takes back the hint, the preview and the lit resources.
void UIEngine::EnterTile(TargetObj* iTile) {
    SupplyObj* card = onSelSply.Get();
    if (card == nullptr || iTile == nullptr || card->Source() == nullptr) return;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    AreaBounds(*iTile, minRow, maxRow, minCol, maxCol);
    // The bounds are inclusive, hence the + 1: rows 2 to 4 make a height of 3.
    if (Board) Board->SetRangeImg(true, Cell{minRow, minCol}, maxRow - minRow + 1, maxCol - minCol + 1);
    if (OPTips) {
        OPTips->SetColor(Cmn::LightGreen);
        OPTips->SetText(Cmn::GetGameString(kValidTargetText));
    }
    const int32_t supplyID = card->Source()->Cfg().ID();
    if (supplyID == 2 && s_b_Idx == 1) {
        ShowMergePreview(*iTile);
    } else if (supplyID == 5 && s_b_Idx == 1 && OnSelSplyTipsChess) {
        // Supply 5 combines the character picked first with the piece under the pointer, so its
        // preview is filled again at each hovered cell.
        OnSelSplyTipsChess->ChessInit(onSelChara, GetChess(iTile->RowIdx(), iTile->ColIdx()));
        ShowMergePreview(*iTile);
    }
    if (supplyID == 6) {
        for (int r = minRow; r <= maxRow; ++r) {
            for (int c = minCol; c <= maxCol; ++c) {
                ChessObj* view = GetChess(r, c);
                if (view == nullptr || view->Source() == nullptr || view->Source()->AsRsrc() == nullptr) continue;
                // Remembered so that CloseSupply6Anime can switch off exactly the views that were
                // lit.
                cheRsrcsInOnSelSplyRange.emplace_back(view);
                view->SetChessSupplyAnime(true);
            }
        }
    }
}

void UIEngine::ExitTile(TargetObj*) {
    SetOPTips();
    if (OnSelSplyTipsChess) OnSelSplyTipsChess->Unenabled();
    CloseSupply6Anime();
}

// Restores the red hint for the kind now being picked, which undoes the green one from EnterTile.
// A kind without a text of its own changes the colour and keeps the words.
void UIEngine::SetOPTips() {
    if (!OPTips) return;
    OPTips->SetColor(Cmn::BrightRed);
    if (const int text = TargetHintText(onSelSBTarType); text != 0) OPTips->SetText(Cmn::GetGameString(text));
}

// Views that have disappeared since they were lit are skipped, and the list is emptied, so calling
// this again does nothing.
void UIEngine::CloseSupply6Anime() {
    for (const auto& view : cheRsrcsInOnSelSplyRange) {
        if (view) view->SetChessSupplyAnime(false);
    }
    cheRsrcsInOnSelSplyRange.clear();
}

// Also stores the kind and updates the hint, so a call changes the screen's state and is not a
// mere query. Kinds without a case below, such as Self and EmptyAndSelf, yield an empty list.
CellList UIEngine::GetPosByType(SupplyTarget iTargetType) {
    onSelSBTarType = iTargetType;
    SetOPTips();
    CellList cells;
    if (!Board) return cells;
    const int rows = Board->RowCount();
    const int cols = Board->ColCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const ChessObj* view = GetChess(r, c);
            const CheBase* piece = view != nullptr ? view->Source() : nullptr;
            const Velmont::ChessGame::CheChara* chara = piece != nullptr ? piece->AsChara() : nullptr;
            bool offered = false;
            switch (iTargetType) {
                case SupplyTarget::Tile:
                    offered = !Board->GetTileLocked(r, c);
                    break;
                case SupplyTarget::Empty:
                    // Both conditions count: a cell without a piece is still not offered while its
                    // tile is locked.
                    offered = view == nullptr && !Board->GetTileLocked(r, c);
                    break;
                case SupplyTarget::Chess:
                    // Characters and resources alike qualify here; buildings are the pieces left
                    // out.
                    offered = piece != nullptr && piece->AsBldng() == nullptr;
                    break;
                case SupplyTarget::Chara:
                    offered = chara != nullptr;
                    break;
                case SupplyTarget::Rsrc:
                    offered = piece != nullptr && piece->AsRsrc() != nullptr;
                    break;
                case SupplyTarget::Building:
                    offered = piece != nullptr && piece->AsBldng() != nullptr;
                    break;
                case SupplyTarget::CharaLv2:
                    // Ranks below 3 qualify, so a character of rank 2 is offered and one of rank 3
                    // is not.
                    offered = chara != nullptr && chara->Cfg().Rank() < 3;
                    break;
                case SupplyTarget::CharaDiff:
                    // Without a character picked first there is nothing to differ from.
                    offered =
                        chara != nullptr && onSelChara != nullptr && chara->Cfg().Type() != onSelChara->Cfg().Type();
                    break;
                case SupplyTarget::ChessUnRanged:
                    // One range-changing buff among the piece's own moves is enough to exclude it.
                    offered = piece != nullptr && piece->AsBldng() == nullptr &&
                              std::none_of(piece->MoveSelf.begin(), piece->MoveSelf.end(), IsRangeChange);
                    break;
                case SupplyTarget::CharaNormal:
                    offered = chara != nullptr && chara->Cfg().ID() < 300;
                    break;
                default:
                    break;
            }
            if (offered) cells.push_back(Cell{r, c});
        }
    }
    return cells;
}

// Shared by the start, the completion and the cancelling of a pick, so it has to work with no pick
// open. It hides the hint, lock, area and preview, and sets the pick count back to 0.
void UIEngine::ResetSplyBld() {
    if (OPTips) OPTips->GetGameObject()->SetActive(false);
    if (Board) {
        Board->SetRangeImg(false);
        Board->SetTileAsSplyTgt(false);
    }
    splyBldTgts.clear();
    if (LockSplyBld) LockSplyBld->GetGameObject()->SetActive(false);
    onSelSply = nullptr;
    s_b_Idx = 0;
    if (OnSelSplyTipsChess) OnSelSplyTipsChess->Unenabled();
    CloseSupply6Anime();
    if (Board) Board->SetTileMask(false);
}

void UIEngine::OnCanelSB() {
    // The sound is played before the reset, which clears onSelSply and with it the way to the
    // card's clip.
    if (SupplyObj* card = onSelSply.Get()) {
        if (Platform::AudioSource* cardPlayer = card->AudioPlayer.Get()) Cmn::PlayUIAudio(card->ClipCancel, cardPlayer);
    }
    ResetSplyBld();
}

// Uses the same comparison as OnClickSupply: with 4 gold a card costing 5 is dimmed, with 5 it is
// not. Cooling down has no influence on the dimming.
void UIEngine::RfhSplObjState(int iValue) {
    for (const auto& card : supplyCtrlers) {
        if (!card || !card->SupplyImg || card->Source() == nullptr) continue;
        const bool dear = iValue < card->Source()->Cost();
        card->SupplyImg->SetColor(dear ? kDimmed : kUndimmed);
    }
}

// --- Effects, the early fight, adverts, settings

void UIEngine::OnSelectEffect(EffectObj* iEffect) {
    if (iEffect == nullptr || iEffect->Source() == nullptr || !engine) return;
    if (engine->RsrcIron() < engine->EffectBuildingCost()) {
        const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width() / 2),
                                    static_cast<float>(Platform::Screen::Height() / 2), 0.0f};
        // The refusal hangs on the tips manager where there is one, which is why ShowRefusal, tied
        // to this screen's own object, is not used.
        Platform::GameObject* parent = TipsMgr ? TipsMgr->GetGameObject() : GetGameObject();
        Cmn::CreateInfo(Cmn::GetGameString(kIronText) + Cmn::GetGameString(kNotEnoughText), parent, centre,
                        kRefusalTime, 1.0f);
        Cmn::PlayUIAudio(iEffect->CancelAudio, iEffect->AudioPlayer());
        return;
    }
    proto::EffectInput input;
    input.set_effect_id(static_cast<uint32_t>(iEffect->Source()->ID()));
    engine->SelectEffect(input);
    Cmn::PlayUIAudio(iEffect->ClickAudio, iEffect->AudioPlayer());
    EventAnalysis();
}

void UIEngine::GoBattle() {
    const Platform::Handle<UIEngine> self(this);
    // The result panel's player is used when that panel is wired, otherwise the screen's own.
    Platform::AudioSource* sound = GameResult ? GameResult->AudioPlayer.Get() : AudioPlayer.Get();
    Cmn::CreateConfirmBox(
        Platform::TemplateRef{}, GetGameObject()->Parent(), Cmn::GetGameString(kGoBattleText),
        [self] {
            if (UIEngine* screen = self.Get()) screen->ExecuteGoBatte();
        },
        nullptr, sound);
}

void UIEngine::ExecuteGoBatte() {
    if (!engine) return;
    engine->GoBattle();
    EventAnalysis();
}

void UIEngine::CallAd(bool iGetRsrc) {
    // The advert's callback carries no arguments, so the purpose is stored before loading and read
    // back in AdRecallMethod.
    adRewardGetRsrc = iGetRsrc;
    if (adCtrler) adCtrler->LoadRewardVideoAd();
}

// Runs as the advert's reward callback. For resources it opens the panel and the stock changes
// later, in GetAward; otherwise new effect offers are created at once. GetAdPoint is called in
// both cases.
void UIEngine::AdRecallMethod() {
    if (adRewardGetRsrc) {
        if (adAwardPanel) adAwardPanel->SetActive(true);
    } else if (engine) {
        Cmn::PlayUIAudio(BldRfhAudio, AudioPlayer.Get());
        engine->CreateEffects();
        EventAnalysis();
    }
    GameParameter::Instance().GetAdPoint();
}

// Adds adRsrcNum to one stock and closes the panel. An unknown ID adds nothing but still closes
// it.
void UIEngine::GetAward(int iRsrcID) {
    if (engine) {
        switch (iRsrcID) {
            case 1:
                engine->SetRsrcGold(engine->RsrcGold() + adRsrcNum);
                break;
            case 2:
                engine->SetRsrcWood(engine->RsrcWood() + adRsrcNum);
                break;
            case 3:
                engine->SetRsrcIron(engine->RsrcIron() + adRsrcNum);
                break;
            default:
                break;
        }
    }
    EventAnalysis();
    if (adAwardPanel) adAwardPanel->SetActive(false);
}

void UIEngine::OpSetShowRange() {
    proto::UserData& data = GameParameter::Instance().playerData;
    // The setting is flipped first, because both the save and the label below read the new value.
    data.set_auto_show_range(!data.auto_show_range());
    UserManager::Instance().SaveUser();
    SetShowRangeText();
}

void UIEngine::SetShowRangeText() {
    if (!ShowRange) return;
    const bool shown = GameParameter::Instance().playerData.auto_show_range();
    ShowRange->SetText(Cmn::GetGameString(shown ? kRangeOnText : kRangeOffText));
}

// The additions go through the engine's setters, and EventAnalysis follows as after any other
// stock change here.
void UIEngine::Whosyourdaddy() {
    if (!engine) return;
    engine->SetRsrcWood(engine->RsrcWood() + 10000);
    engine->SetRsrcGold(engine->RsrcGold() + 10000);
    engine->SetRsrcIron(engine->RsrcIron() + 10000);
    EventAnalysis();
}
