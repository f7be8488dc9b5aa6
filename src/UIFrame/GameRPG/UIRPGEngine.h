#pragma once

// The role-playing screen: builds the role-playing engine from the input slot that starting a
// stage fills, replays its events one at a time (the board locked meanwhile), and carries the
// mode's commands: effect and skill offers bought with gold, the immediate fight, the automatic
// battle switch and the two rewarded adverts. Fights are replayed faster through the time scale
// the engine's pause events carry; the scale is back to 1 whenever the screen goes.

#include <cstdint>
#include <memory>

#include "BackFrame/ChessFrame/RPGEngine.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameRPG/CharaTipsCtrler.h"
#include "shared.pb.h"

class ChessObj;
class EffectObj;

class UIRPGEngine : public UIBaseEngine {
public:
    // Written by CmnFuncForUI::StartGame before "GameRPG" loads; survives scene loads.
    static proto::GameInput EngineInfo;

    // Wired in the scene.
    Platform::Handle<Platform::Image> AvatarImg;
    // The automatic battle's tick.
    Platform::Handle<Platform::Image> CheckImg;
    Platform::Handle<Platform::Text> StageInfo;
    Platform::Handle<Platform::Text> EnemyInfo;
    Platform::Handle<CharaTipsCtrler> CharaTips;
    Platform::AudioClipPtr BGMRPG;
    Platform::AudioClipPtr BGMRPGBattle;
    Platform::AudioClipPtr getRsrcAudio;
    // What opens and closes with the offer panel (the panel with its click catcher); the panel
    // itself when not wired.
    Platform::Handle<Platform::GameObject> EffectHolder;

    std::unique_ptr<Velmont::ChessGame::RPGEngine> engine;

    static constexpr int kStageText = 122;
    static constexpr int kGoBattleText = 125;
    static constexpr int kGoldText = 102;
    static constexpr int kNotEnoughText = 1;
    static constexpr int kEnemyCountText = 60;
    static constexpr int kEnemyAtkText = 61;
    static constexpr int32_t kAdGold = 50;
    static constexpr float kRefusalTime = 2.0f;
    static constexpr float kRsrcInfoTime = 1.0f;

    UIRPGEngine();
    ~UIRPGEngine() override;

    Velmont::ChessGame::RPGEngine* Engine() const { return engine.get(); }
    Velmont::ChessGame::BaseEngine* GetBoardEngine() override;

    void EventAnalysis() override;

    // Commands bound to the scene's controls.
    void GoBattle();
    void ExecuteSkipChess();
    void CallAd(bool iGetRsrc);
    void CallAdGold() { CallAd(true); }
    void CallAdEffect() { CallAd(false); }
    // The offer panel opens over the board from its button and closes from its catcher.
    void ShowEffectList();
    void HideEffectList();
    bool EffectListShown() const;

    // Callbacks.
    void ExecuteGoBatte();
    void AdRecallMethod();
    void OnSelectEffect(EffectObj* iEffect);

    // The camp whose dress the loading screen wears for an avatar.
    static bool IsBloodyKnightAvatar(uint32_t iAvatarID);
    // The voice of a rank-4 or rank-5 character: "Battle/ShowBK", "Battle/ShowDG" or
    // "Battle/Show" + id.
    static std::string ShowVoice(int32_t iCharaID);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        UIBaseEngine::DeclareFields(f);
        f.Bind("AvatarImg", &UIRPGEngine::AvatarImg)
            .Bind("CheckImg", &UIRPGEngine::CheckImg)
            .Bind("StageInfo", &UIRPGEngine::StageInfo)
            .Bind("EnemyInfo", &UIRPGEngine::EnemyInfo)
            .Bind("CharaTips", &UIRPGEngine::CharaTips)
            .Bind("BGMRPG", &UIRPGEngine::BGMRPG)
            .Bind("BGMRPGBattle", &UIRPGEngine::BGMRPGBattle)
            .Bind("getRsrcAudio", &UIRPGEngine::getRsrcAudio)
            .Bind("EffectHolder", &UIRPGEngine::EffectHolder)
            .Method("GoBattle", &UIRPGEngine::GoBattle)
            .Method("ExecuteSkipChess", &UIRPGEngine::ExecuteSkipChess)
            .Method("CallAdGold", &UIRPGEngine::CallAdGold)
            .Method("CallAdEffect", &UIRPGEngine::CallAdEffect)
            .Method("ShowEffectList", &UIRPGEngine::ShowEffectList)
            .Method("HideEffectList", &UIRPGEngine::HideEffectList)
            .Method("ExecuteGoBatte", &UIRPGEngine::ExecuteGoBatte)
            .Method("AdRecallMethod", &UIRPGEngine::AdRecallMethod)
            .Method("EventAnalysis", &UIRPGEngine::EventAnalysis);
    }
    static void Fields(Platform::Layout::FieldList<UIRPGEngine>& f) { DeclareFields(f); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    class Player;
    std::unique_ptr<Player> player;
    // Plays the event types this mode plays its own way; false for the shared ones.
    bool PlayEvent(const Velmont::BattleEvent& iEvent, ChessObj* iView);
    void OnGameInit(const Velmont::BattleEvent& iEvent);
    void OnGameStage(bool iOperate);
    void OnGoldRefresh(int32_t iGold);
    void SetEffectListShown(bool iShown);
    void OnRsrcInfo(const Velmont::BattleEvent& iEvent);
    void OnConflateInfo(const Velmont::BattleEvent& iEvent);
    void OnGameResult(const Velmont::BattleEvent& iEvent);
    void ShowInfoAt(const std::string& iText, Platform::GameObject* iParent, float iTime);
    void SetAutoBattleTick();
    // An avatar panel refresh for the boss piece only.
    bool IsBoss(const Velmont::ChessGame::CheBase* iPiece) const;
};
