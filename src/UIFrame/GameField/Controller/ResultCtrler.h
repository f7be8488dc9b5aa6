#pragma once

// The end-of-stage panel of the three play screens. The event player calls Active on a stage
// result: the stage is settled in the player record, victory or defeat shows with its
// animation, sound and music, and the buttons for the result appear. A hard victory first offers
// up to three stage modifiers (story and wild) or, in the role-playing mode, five upgrades at a
// time until the points are spent. The panel's buttons go on to the next stage or retry, quit,
// give up the run, reset the role-playing upgrades or, after a lost story or wild fight, buy a
// second chance with an advert.

#include <cstdint>
#include <vector>

#include "BackFrame/Common/EngineFwd.h"
#include "Config/StageBuffConfig.h"
#include "PB/QuorvAdCtrler.h"
#include "Platform/Anim/SkeletonData.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameRPG/ResultPptChecker.h"
#include "shared.pb.h"

class StageBuffObj;

class ResultCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Text> Result;
    // The role-playing points left.
    Platform::Handle<Platform::Text> Rest;
    Platform::Handle<BtnBaseCtrler> BtnNext;
    Platform::Handle<BtnBaseCtrler> BtnRestart;
    Platform::Handle<BtnBaseCtrler> BtnQuit;
    Platform::Handle<Platform::GameObject> ResultPanel;
    Platform::Handle<Platform::GameObject> BuffPanel;
    // One offered card (StageBuffObj).
    Platform::TemplateRef BuffObject;
    Platform::Handle<Platform::GameObject> RPGInfo;
    Platform::Handle<Platform::GameObject> BtnCallAd;
    // Holds the offered cards, and nothing else: a new offer clears it.
    Platform::Handle<Platform::GameObject> BuffList;
    // The three buttons' pictures by result.
    Platform::SpritePtr BtnForVictiory;
    Platform::SpritePtr BtnForFailed;
    Platform::Handle<Platform::SkeletonGraphic> ResultAnime;
    Platform::SkeletonDataPtr AnimeVictory;
    Platform::SkeletonDataPtr AnimeFailed;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    // The music: the screen's own player, so that the phase music stops when the result shows.
    Platform::Handle<Platform::AudioSource> BGMPlayer;
    Platform::Handle<Platform::AudioSource> BuffObjAudioPlayer;
    Platform::AudioClipPtr AudioVictory;
    Platform::AudioClipPtr AudioFailed;
    Platform::AudioClipPtr BGMVictory;
    Platform::AudioClipPtr BGMFailed;
    // The role-playing entry panel. It is reached by the message "InitPanel", so that a scene
    // whose panel is not there yet still loads and plays.
    Platform::Handle<Platform::GameObject> RPGPanel;
    // The role-playing summary; none outside the role-playing screen.
    Platform::Handle<ResultPptChecker> FanSl;
    Platform::Handle<QuorvAdCtrler> adCtrler;

    // The upgrades chosen since the panel opened.
    std::vector<const StageBuffConfig*> onSelEftList;
    // The screen's engine (the screen owns it and outlives the panel's use of it).
    Velmont::ChessGame::BaseEngine* game = nullptr;
    // The screen's event player.
    Velmont::CmnFuncForUI::MethodSimple evtAnyMethod;
    int32_t stageID = 0;
    bool victory = false;

    static constexpr int kVictoryText = 115;
    static constexpr int kDefeatText = 116;
    static constexpr int kNextText = 33;
    static constexpr int kTrainingNextText = 73;
    static constexpr int kQuitText = 117;
    static constexpr int kGiveUpText = 168;
    static constexpr int kResetText = 72;
    static constexpr int kPointsText = 169;
    static constexpr int kStageBuffCards = 3;
    static constexpr int kUpgradeCards = 5;
    static constexpr int32_t kTrainingStage = 1;
    static constexpr int32_t kFirstStory = 100;
    static constexpr int32_t kFirstWild = 1000;
    static constexpr int32_t kLastWildToClear = 9998;
    static constexpr int32_t kFirstRPG = 10000;
    static constexpr const char* kInitPanelMessage = "InitPanel";

    // Called by the event players on a stage result; iGame and iEvtMethod may be empty.
    void Active(bool iVictory, int32_t iSID, proto::StageDegree iDegree, Velmont::ChessGame::BaseEngine* iGame,
                Velmont::CmnFuncForUI::MethodSimple iEvtMethod);

    // The panel's buttons.
    void Continue();
    void Quit();
    void GiveUp();
    void ResetBuff();
    void CallAdToReback();

    // Callbacks of the cards, the confirm boxes and the advert.
    void ShowButtons();
    void CheckRPGData();
    // An upgrade card was taken: iParas[0] is its row id (int32).
    void FanSleZJXT(const std::vector<Velmont::CmnFuncForUI::Para>& iParas);
    void ExecuteQuit();
    void ExecuteGiveUp();
    void ExecuteReset();
    void ExecuteAdReward();

    // The result view (true) or the card offer.
    void SwitchPanel(bool iShowResult);
    void CreateRPGEffects();
    void SetID(int32_t id) { stageID = id; }

    static void Fields(Platform::Layout::FieldList<ResultCtrler>& f) {
        f.Bind("Result", &ResultCtrler::Result)
            .Bind("Rest", &ResultCtrler::Rest)
            .Bind("BtnNext", &ResultCtrler::BtnNext)
            .Bind("BtnRestart", &ResultCtrler::BtnRestart)
            .Bind("BtnQuit", &ResultCtrler::BtnQuit)
            .Bind("ResultPanel", &ResultCtrler::ResultPanel)
            .Bind("BuffPanel", &ResultCtrler::BuffPanel)
            .Bind("BuffObject", &ResultCtrler::BuffObject)
            .Bind("RPGInfo", &ResultCtrler::RPGInfo)
            .Bind("BtnCallAd", &ResultCtrler::BtnCallAd)
            .Bind("BuffList", &ResultCtrler::BuffList)
            .Bind("BtnForVictiory", &ResultCtrler::BtnForVictiory)
            .Bind("BtnForFailed", &ResultCtrler::BtnForFailed)
            .Bind("ResultAnime", &ResultCtrler::ResultAnime)
            .Bind("AnimeVictory", &ResultCtrler::AnimeVictory)
            .Bind("AnimeFailed", &ResultCtrler::AnimeFailed)
            .Bind("AudioPlayer", &ResultCtrler::AudioPlayer)
            .Bind("BGMPlayer", &ResultCtrler::BGMPlayer)
            .Bind("BuffObjAudioPlayer", &ResultCtrler::BuffObjAudioPlayer)
            .Bind("AudioVictory", &ResultCtrler::AudioVictory)
            .Bind("AudioFailed", &ResultCtrler::AudioFailed)
            .Bind("BGMVictory", &ResultCtrler::BGMVictory)
            .Bind("BGMFailed", &ResultCtrler::BGMFailed)
            .Bind("RPGPanel", &ResultCtrler::RPGPanel)
            .Bind("FanSl", &ResultCtrler::FanSl)
            .Bind("adCtrler", &ResultCtrler::adCtrler)
            .Method("Continue", &ResultCtrler::Continue)
            .Method("Quit", &ResultCtrler::Quit)
            .Method("GiveUp", &ResultCtrler::GiveUp)
            .Method("ResetBuff", &ResultCtrler::ResetBuff)
            .Method("CallAdToReback", &ResultCtrler::CallAdToReback)
            .Method("ShowButtons", &ResultCtrler::ShowButtons)
            .Method("CheckRPGData", &ResultCtrler::CheckRPGData)
            .Method("ExecuteQuit", &ResultCtrler::ExecuteQuit)
            .Method("ExecuteGiveUp", &ResultCtrler::ExecuteGiveUp)
            .Method("ExecuteReset", &ResultCtrler::ExecuteReset)
            .Method("ExecuteAdReward", &ResultCtrler::ExecuteAdReward);
    }

private:
    void Settle();
    void OfferStageBuffs();
    // A shown copy of BuffObject under BuffList; null when the template gives no card.
    StageBuffObj* AddCard();
    void ShowPoints();

    // A victory has been settled: a result replayed again must not move the run on twice.
    bool settledVictory = false;
};
