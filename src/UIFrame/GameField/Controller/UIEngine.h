#pragma once

// The story and wild screen (scene "GameField"). When the scene starts it takes the stage's input
// from its static slot, tops up the stage modifiers of a hard run, dresses the screen and builds
// the board engine; then it replays the engine's events (its event player) and turns the
// player's taps into engine commands: building slots, supply cards with their target picking,
// effect offers, the early fight, the rewarded adverts and the range display. Each command checks
// the price itself, shows the refusal or sends the command, and then replays the new events.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/SupplyTarget.h"
#include "Config/BuildingConfig.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Task.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/ChessTipsObj.h"
#include "UIFrame/GameField/Object/SupplyObj.h"
#include "shared.pb.h"

class BuildObj;
class BuildTapObj;
class EffectObj;
class EventPlayer;

class UIEngine : public UIBaseEngine {
public:
    // Written by CmnFuncForUI::StartGame before "GameField" loads; survives scene loads.
    static proto::GameInput EngineInfo;

    // Wired in the scene.
    // A supply card (SupplyObj).
    Platform::TemplateRef Supply;
    // Wired; nothing uses it.
    Platform::TemplateRef Build;
    // A landing marker (MarkObj).
    Platform::TemplateRef EnmeyMark;
    // A wave icon (WaveObj).
    Platform::TemplateRef WaveObject;
    // The three advert reward buttons' panel.
    Platform::Handle<Platform::GameObject> adAwardPanel;
    Platform::Handle<BtnBaseCtrler> BtnADGold;
    Platform::Handle<BtnBaseCtrler> BtnADWood;
    Platform::Handle<BtnBaseCtrler> BtnADIron;
    Platform::Handle<Platform::GameObject> supplyList;
    // The building slots, one child per board row, in row order.
    Platform::Handle<Platform::GameObject> buildList;
    Platform::Handle<Platform::GameObject> MarkPanel;
    // The row of wave icons (a horizontal layout).
    Platform::Handle<Platform::GameObject> WaveInfo;
    // The icons of the next wave's enemies.
    Platform::Handle<Platform::GameObject> EnemyList;
    Platform::Handle<Platform::Text> Wood;
    Platform::Handle<Platform::Text> Iron;
    Platform::Handle<Platform::Text> ShowRange;
    // The hint while a supply picks its targets.
    Platform::Handle<Platform::Text> OPTips;
    Platform::Handle<Platform::Text> StageInfo;
    // Shown while a supply picks its targets.
    Platform::Handle<Platform::Image> LockSplyBld;
    // The merge preview of supplies 2 and 5.
    Platform::Handle<ChessTipsObj> OnSelSplyTipsChess;
    Platform::AudioClipPtr BGMStory;
    Platform::AudioClipPtr BGMWild;
    Platform::AudioClipPtr BGMStoryNormalBattle;
    Platform::AudioClipPtr BGMStoryEliteBattle;
    Platform::AudioClipPtr BGMStoryBossBattle;
    Platform::AudioClipPtr BGMWildNormalBattle;
    Platform::AudioClipPtr BGMWildEliteBattle;
    Platform::AudioClipPtr BGMWildBossBattle;

    // Run-time state.
    // One advert reward (0 until the stage sets it).
    int32_t adRsrcNum = 0;
    // The cells picked so far, in pick order.
    std::vector<Platform::Handle<TargetObj>> splyBldTgts;
    // The supply card whose targets are being picked, or null.
    Platform::Handle<SupplyObj> onSelSply;
    int32_t s_b_Idx = 0;
    // The character on the last picked cell that held one (owned by the engine).
    Velmont::ChessGame::CheChara* onSelChara = nullptr;
    Velmont::SupplyTarget onSelSBTarType = Velmont::SupplyTarget::None;
    // Resource views lit inside supply 6's area.
    std::vector<Platform::Handle<ChessObj>> cheRsrcsInOnSelSplyRange;
    // The stage's buildings (from the set-up event).
    std::vector<const BuildingConfig*> buildingCfgs;
    // The row whose building waits for the demolition's confirmation.
    int32_t waitingToRemove = 0;
    std::unique_ptr<Velmont::ChessGame::ChessEngine> engine;
    // The supply cards, in the engine's order.
    std::vector<Platform::Handle<SupplyObj>> supplyCtrlers;

    // Texts.
    static constexpr int kNotEnoughText = 1;
    static constexpr int kStoryText = 45;
    static constexpr int kWildText = 46;
    static constexpr int kWoodText = 101;
    static constexpr int kGoldText = 102;
    static constexpr int kIronText = 103;
    static constexpr int kLimitText = 112;
    static constexpr int kStageNoText = 122;
    static constexpr int kGoBattleText = 125;
    static constexpr int kRangeOnText = 130;
    static constexpr int kRangeOffText = 131;
    static constexpr int kValidTargetText = 154;
    static constexpr int kCoolingText = 504;
    static constexpr int kRemoveConfirmText = 521;
    static constexpr float kRefusalTime = 2.0f;
    // The building cards refresh this long after a building was set or removed.
    static constexpr float kBuildRefreshDelay = 0.1f;
    // The first story stages and the wild stages.
    static constexpr uint32_t kFirstWild = 1000;
    static constexpr uint32_t kFirstNonStory = 300;

    UIEngine();
    ~UIEngine() override;

    Velmont::ChessGame::ChessEngine* Engine() const { return engine.get(); }
    Velmont::ChessGame::BaseEngine* GetBoardEngine() override;

    // Plays the next engine event and arranges for the one after.
    void EventAnalysis() override;
    void SetGameStart() override;
    // The event player is under way: an event scheduled or the building refresh running.
    bool Replaying() const;

    // After 100 ms the building cards count their buildings again; the card of slot idx also
    // refreshes its price and its list. Then iThen runs.
    Platform::Task BuildObjRefreshDelay(int idx, int iBID, int iBuild, std::function<void()> iThen);

    // Commands of the building cards.
    void OnClickBuild(BuildObj* iBuild);
    void OnClickBuildExtra();
    // A supply card was clicked: its targets are picked next.
    void OnClickSupply(SupplyObj* iSply);
    // The overlays of the board report here while a supply picks its targets.
    void MemoTargetTiles(TargetObj* iTargetTile) override;
    void EnterTile(TargetObj* iTile) override;
    void ExitTile(TargetObj* iTile) override;
    void SetOPTips();
    void CloseSupply6Anime();
    // The cells a supply may pick for a kind of target, row by row.
    Velmont::CellList GetPosByType(Velmont::SupplyTarget iTargetType);
    void ResetSplyBld();
    void OnCanelSB();
    // An effect offer was clicked.
    void OnSelectEffect(EffectObj* iEffect);
    // The early fight and its confirmation.
    void GoBattle();
    void ExecuteGoBatte();
    // Rewarded adverts: resources (iGetRsrc) or a new effect offer.
    void CallAd(bool iGetRsrc);
    void AdRecallMethod();
    // A reward button: 1 gold, 2 wood, 3 iron.
    void GetAward(int iRsrcID);
    void OpSetShowRange();
    void SetShowRangeText();
    void SetAdSbZJY(bool iWoodTrue, bool iIronTrue, int iNumber);
    // Dims the supply cards that cost more than iValue.
    void RfhSplObjState(int iValue);
    // Debug: plenty of every stock.
    void Whosyourdaddy();

    // Scene buttons call methods without arguments.
    void CallAdForRsrc() { CallAd(true); }
    void CallAdForEffect() { CallAd(false); }
    void GetGoldAward() { GetAward(1); }
    void GetWoodAward() { GetAward(2); }
    void GetIronAward() { GetAward(3); }

    // A refusal text floating at the screen's centre, with the card's clip on the card's player.
    void ShowRefusal(const std::string& iInfo, const Platform::AudioClipPtr& iClip, Platform::AudioSource* iPlayer);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        UIBaseEngine::DeclareFields(f);
        f.Bind("Supply", &UIEngine::Supply)
            .Bind("Build", &UIEngine::Build)
            .Bind("EnmeyMark", &UIEngine::EnmeyMark)
            .Bind("WaveObject", &UIEngine::WaveObject)
            .Bind("adAwardPanel", &UIEngine::adAwardPanel)
            .Bind("BtnADGold", &UIEngine::BtnADGold)
            .Bind("BtnADWood", &UIEngine::BtnADWood)
            .Bind("BtnADIron", &UIEngine::BtnADIron)
            .Bind("supplyList", &UIEngine::supplyList)
            .Bind("buildList", &UIEngine::buildList)
            .Bind("MarkPanel", &UIEngine::MarkPanel)
            .Bind("WaveInfo", &UIEngine::WaveInfo)
            .Bind("EnemyList", &UIEngine::EnemyList)
            .Bind("Wood", &UIEngine::Wood)
            .Bind("Iron", &UIEngine::Iron)
            .Bind("ShowRange", &UIEngine::ShowRange)
            .Bind("OPTips", &UIEngine::OPTips)
            .Bind("StageInfo", &UIEngine::StageInfo)
            .Bind("LockSplyBld", &UIEngine::LockSplyBld)
            .Bind("OnSelSplyTipsChess", &UIEngine::OnSelSplyTipsChess)
            .Bind("BGMStory", &UIEngine::BGMStory)
            .Bind("BGMWild", &UIEngine::BGMWild)
            .Bind("BGMStoryNormalBattle", &UIEngine::BGMStoryNormalBattle)
            .Bind("BGMStoryEliteBattle", &UIEngine::BGMStoryEliteBattle)
            .Bind("BGMStoryBossBattle", &UIEngine::BGMStoryBossBattle)
            .Bind("BGMWildNormalBattle", &UIEngine::BGMWildNormalBattle)
            .Bind("BGMWildEliteBattle", &UIEngine::BGMWildEliteBattle)
            .Bind("BGMWildBossBattle", &UIEngine::BGMWildBossBattle)
            .Method("EventAnalysis", &UIEngine::EventAnalysis)
            .Method("OnClickBuildExtra", &UIEngine::OnClickBuildExtra)
            .Method("SetOPTips", &UIEngine::SetOPTips)
            .Method("CloseSupply6Anime", &UIEngine::CloseSupply6Anime)
            .Method("ResetSplyBld", &UIEngine::ResetSplyBld)
            .Method("OnCanelSB", &UIEngine::OnCanelSB)
            .Method("GoBattle", &UIEngine::GoBattle)
            .Method("ExecuteGoBatte", &UIEngine::ExecuteGoBatte)
            .Method("AdRecallMethod", &UIEngine::AdRecallMethod)
            .Method("CallAdForRsrc", &UIEngine::CallAdForRsrc)
            .Method("CallAdForEffect", &UIEngine::CallAdForEffect)
            .Method("GetGoldAward", &UIEngine::GetGoldAward)
            .Method("GetWoodAward", &UIEngine::GetWoodAward)
            .Method("GetIronAward", &UIEngine::GetIronAward)
            .Method("OpSetShowRange", &UIEngine::OpSetShowRange)
            .Method("SetShowRangeText", &UIEngine::SetShowRangeText);
    }
    static void Fields(Platform::Layout::FieldList<UIEngine>& f) { DeclareFields(f); }

protected:
    // The scene's creation: the input, the modifiers of a hard run, the engine, the panels.
    void Start() override;
    // The animated moves of the piece views.
    void Update() override;

private:
    friend class StoryEventPlayer;

    // Sends a building command for the slot of iRow and replays what it caused.
    void SendBuild(int32_t iBuildingID, int32_t iRow);
    // Tops the run's stage modifiers up to one per stage played (hard degree).
    void TopUpStageBuffs();
    // The advert rewards of the stage.
    void SetStageAdRewards(uint32_t iStageID);
    // The slot card of a board row, or null.
    BuildTapObj* SlotCard(int iRow) const;
    // The number of target kinds of the supply being picked.
    size_t TargetKindCount() const;
    // The effect area of the supply being picked around a cell.
    void AreaBounds(const TargetObj& iTile, int& oMinRow, int& oMaxRow, int& oMinCol, int& oMaxCol) const;
    // Shows the merge preview over a cell.
    void ShowMergePreview(const TargetObj& iTile);

    std::unique_ptr<EventPlayer> player;
};
