/*
 * Runs a role-playing fight on screen: it builds the engine from EngineInfo, passes the player's
 * choices to it and replays the events that follow. Methods that make the engine act end in
 * EventAnalysis, which creates the Player on first use and starts it. The Player offers an event
 * to PlayEvent first and uses the shared handling if that returns false. Start brings the loading
 * bar to 90, and the GameInit event fills the board and completes it. EngineInfo must be set
 * before Start runs.
 */
#include "UIFrame/GameRPG/UIRPGEngine.h"

#include <exception>
#include <string>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/DramaConfig.h"
#include "Config/RPGEftConfig.h"
#include "Config/SkillConfig.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Templates.h"
#include "Platform/Core/Time.h"
#include "UIFrame/Animetor/AnimatorGoBigger.h"
#include "UIFrame/Animetor/RestStepObj.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Controller/DPSCtrler.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Controller/EventPlayer.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/StagePanelCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/ValueObj.h"

// Static, so the input outlives the screen object; Start reads it and does not clear it.
proto::GameInput UIRPGEngine::EngineInfo;

namespace Cmn = Velmont::CmnFuncForUI;
using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::CheBase;

namespace {

// A reference, so the setters change the player's record in place; SaveUser is still called after
// a change to store it.
proto::UserData& Record() { return GameParameter::Instance().playerData; }

Platform::Vec3 ScreenCentre() {
    return {static_cast<float>(Platform::Screen::Width()) * 0.5f, static_cast<float>(Platform::Screen::Height()) * 0.5f,
            0.0f};
}

}  // namespace

UIRPGEngine::UIRPGEngine() = default;
UIRPGEngine::~UIRPGEngine() = default;

// Null until Start has built the engine.
Velmont::ChessGame::BaseEngine* UIRPGEngine::GetBoardEngine() { return engine.get(); }

// These are the ids that RPGPanelCtrler::AvatarCamp maps to Cp_BloodyKnight, so a new avatar of
// that camp has to be added in both places.
bool UIRPGEngine::IsBloodyKnightAvatar(uint32_t iAvatarID) {
    return iAvatarID == 440 || iAvatarID == 441 || iAvatarID == 442 || iAvatarID == 550;
}

// The naming matches the clips of BossObj::OnClick without the "AudioClips/" prefix: 551 gives
// "Battle/ShowDG" and 440 gives "Battle/Show440".
std::string UIRPGEngine::ShowVoice(int32_t iCharaID) {
    if (iCharaID == 550) return "Battle/ShowBK";
    if (iCharaID == 551) return "Battle/ShowDG";
    return "Battle/Show" + std::to_string(iCharaID);
}

// A null piece counts as no boss, so PlayEvent can pass an event's source unchecked.
bool UIRPGEngine::IsBoss(const CheBase* iPiece) const { return iPiece != nullptr && iPiece->AsBoss() != nullptr; }

void UIRPGEngine::Start() {
    // A fight replayed faster in an earlier scene must not carry over.
    Platform::Time::SetTimeScale(1.0f);
    // With neither role-playing input nor a stage id there is no run to show, so the screen
    // returns to the main menu before anything is built.
    if (!EngineInfo.has_rpg_input() && EngineInfo.stage_id() == 0) {
        Platform::SceneManager::LoadScene(Cmn::MainScene);
        return;
    }
    const uint32_t avatarID = EngineInfo.avatar_id();
    if (LoadingCtrler* loading = Loading.Get()) {
        loading->InitLoading(IsBloodyKnightAvatar(avatarID));
        loading->SetProgress(10, {});
    }
    if (Platform::Image* bg = BattleBG.Get()) {
        bg->SetSpritePath("UI/BigPicture/BattleBG_" + std::to_string(Platform::Random::Range(1, 3)));
    }
    try {
        engine = std::make_unique<Velmont::ChessGame::RPGEngine>(EngineInfo);
    } catch (const std::exception& e) {
        // Without an engine the screen cannot play: back to the menu with the reason shown.
        if (ErrorInfo) ErrorInfo->SetText(e.what());
        Platform::SceneManager::LoadScene(Cmn::MainScene);
        return;
    }
    if (Loading) Loading->SetProgress(50, {});
    const proto::UserData& data = Record();
    if (MainVol) MainVol->ActiveSBObj(static_cast<int>(data.main_vol()));
    if (BGMVol) BGMVol->ActiveSBObj(static_cast<int>(data.bgm_vol()));
    if (AudioVol) AudioVol->ActiveSBObj(static_cast<int>(data.audio_vol()));
    if (BGMPlayer) {
        // Both settings are percentages, so their product is divided by 10000: 80 and 50 give a
        // volume of 0.4.
        BGMPlayer->SetVolume(static_cast<float>(data.bgm_vol()) * static_cast<float>(data.main_vol()) / 10000.0f);
    }
    if (PlayerInfo) PlayerInfo->InitUserInfo();
    if (AvatarImg) AvatarImg->SetSpritePath("UI/RPGMode/AvatarHead" + std::to_string(avatarID));
    SetChessTipsEnabled(true);
    if (StageInfo) {
        std::string text = Cmn::GetGameString(kStageText);
        // Stage ids of this mode start at 10000, shown as stage 1. Widening to int64_t before the
        // subtraction keeps a smaller id from wrapping around.
        const std::string number = std::to_string(static_cast<int64_t>(EngineInfo.stage_id()) - 9999);
        // The search goes on behind the inserted number, so each '#' is replaced once.
        for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + number.size())) {
            text.replace(at, 1, number);
        }
        StageInfo->SetText(text);
    }
    SetAutoBattleTick();
    // The avatar panel's description is only what this stage's events add.
    if (CharaTips && CharaTips->ChessDes) CharaTips->ChessDes->SetText("");
    // The callbacks below may run after the screen has gone, so they hold a handle and look the
    // screen up when called.
    const Platform::Handle<Platform::Component> self(this);
    if (Loading) {
        // The game starts from the callback of this loading step; without a loading screen it
        // starts directly, so SetGameStart is reached either way.
        Loading->SetProgress(90, [self] {
            if (auto* screen = dynamic_cast<UIRPGEngine*>(self.Get())) screen->SetGameStart();
        });
    } else {
        SetGameStart();
    }
    if (QuorvAdCtrler* ad = adCtrler.Get()) {
        ad->Init();
        // The reward callback carries no choice of its own; AdRecallMethod reads the one CallAd
        // stored.
        ad->RewardMethod = [self] {
            if (auto* screen = dynamic_cast<UIRPGEngine*>(self.Get())) screen->AdRecallMethod();
        };
    }
}

void UIRPGEngine::OnDestroy() {
    // However the screen goes (a result button, the settings' quit, a scene load mid-fight).
    Platform::Time::SetTimeScale(1.0f);
}

void UIRPGEngine::SetAutoBattleTick() {
    if (CheckImg) CheckImg->GetGameObject()->SetActive(Record().rpg_auto_battle());
}

// The shared player with this mode's differences: fights replayed at the time scale of the
// engine's pause events, the avatar panel, the gold offers, and nothing shown for the building,
// iron, wood, wave, marker and career events (their delay still paces the chain).
class UIRPGEngine::Player final : public EventPlayer {
public:
    explicit Player(UIRPGEngine& iScreen) : EventPlayer(iScreen), rpg(iScreen) {}

protected:
    // A true result from PlayEvent means the event is finished, and false sends it on to
    // PlayShared. ConflateInfo is taken out first because its popups need the whole turn, while
    // PlayEvent gets just the event and the view.
    void Handle(Turn& ioTurn) override {
        if (ioTurn.event.Type() == Velmont::BtlEvtType::ConflateInfo) {
            // As the story screen, without the career records.
            rpg.OnConflateInfo(ioTurn.event);
            ShowConflatePopups(ioTurn);
            return;
        }
        if (!rpg.PlayEvent(ioTurn.event, ioTurn.source)) PlayShared(ioTurn);
    }

public:
    using EventPlayer::CreateChessView;
    using EventPlayer::ShowCountdown;
    using EventPlayer::ShowRestSteps;
    using EventPlayer::ShowStageBanner;
    using EventPlayer::PopText;
    using EventPlayer::TilePosition;

private:
    // The same screen the base class was given, typed so that this mode's own handlers can be
    // called.
    UIRPGEngine& rpg;
};

void UIRPGEngine::EventAnalysis() {
    // Without an engine there are no events to play, so the lock is just switched off.
    if (!engine) {
        ExecuteLock(false);
        return;
    }
    // Made once and kept for later calls. PlayEvent and the handlers below it use player and
    // engine without a check, which holds because they are reached through this player.
    if (!player) player = std::make_unique<Player>(*this);
    player->Play();
}

// Returns true for an event this mode has dealt with, even when the widget for it is not wired;
// otherwise a missing widget would send the event to the shared handling.
bool UIRPGEngine::PlayEvent(const BattleEvent& iEvent, ChessObj* iView) {
    CheBase* source = iEvent.Source();
    switch (iEvent.Type()) {
        case BtlEvtType::None:
            // The first extra is the new time scale; an event without extras keeps the current
            // pace but still counts as handled.
            if (iEvent.ExtraCount() >= 1) Platform::Time::SetTimeScale(iEvent.GetFloat(0));
            return true;
        case BtlEvtType::BattleData:
            if (DpsPanel && engine->BtlEngine() != nullptr) DpsPanel->SetDpsChecker(engine->BtlEngine());
            return true;
        case BtlEvtType::CloseEftList:
            SetEffectListShown(false);
            return true;
        case BtlEvtType::GameInit:
            OnGameInit(iEvent);
            return true;
        case BtlEvtType::GameResult:
            OnGameResult(iEvent);
            return true;
        case BtlEvtType::GameStage:
            OnGameStage(iEvent.GetBool(0));
            return true;
        case BtlEvtType::CreateChess:
            player->CreateChessView(iEvent, "Chess/CreateChess", true);
            return true;
        case BtlEvtType::CreateEffect:
            if (EffectList && iEvent.ExtraCount() >= 1) {
                SetEffectListShown(true);
                const Platform::Handle<Platform::Component> self(this);
                // The offer is drawn with the price and gold the engine holds at this moment. A
                // picked card comes back through OnSelectEffect.
                EffectList->RefreshList(iEvent.Get<std::vector<const RPGCmnCfg*>>(0), engine->NextEftCost(),
                                        engine->RsrcGold(),
                                        [self](EffectObj* iEffect) {
                                            if (auto* screen = dynamic_cast<UIRPGEngine*>(self.Get())) {
                                                screen->OnSelectEffect(iEffect);
                                            }
                                        },
                                        AudioPlayer.Get(), TipsMgr.Get());
            }
            return true;
        case BtlEvtType::RsrcInfo:
            OnRsrcInfo(iEvent);
            return true;
        case BtlEvtType::SelectEffect:
            if (EffectList) EffectList->AddEffect(iEvent.Get<const RPGCmnCfg*>(0), TipsMgr.Get());
            return true;
        case BtlEvtType::EnemyInfo:
            if (EnemyInfo) {
                // The coefficient is shown as a percentage: 1.5 appears as 150%.
                EnemyInfo->SetText(Cmn::GetGameString(kEnemyCountText) + "\uFF1A" +
                                   std::to_string(iEvent.GetInt(0)) + "\n" + Cmn::GetGameString(kEnemyAtkText) +
                                   "\uFF1A" + Velmont::FormatNumber(double{engine->NPCStandardCoe()} * 100.0, "#") +
                                   "%");
            }
            return true;
        case BtlEvtType::AtkRefresh:
            if (iView != nullptr && iView->Atk) iView->Atk->SetText(std::to_string(iEvent.GetInt(0)));
            // The avatar is the boss piece in this mode, so a boss's new values also go to the
            // avatar panel. Each -1 leaves the text of that value alone, and the empty description
            // appends nothing.
            if (IsBoss(source) && CharaTips) CharaTips->RefreshTips("", -1, iEvent.GetInt(0), -1, -1, -1);
            return true;
        case BtlEvtType::HPRefresh:
            if (iView != nullptr) {
                iView->HPRefresh(iEvent.GetInt(0), iEvent.GetInt(1), iEvent.GetInt(2), iEvent.GetBool(3), false);
            }
            if (IsBoss(source) && CharaTips) {
                // Extras 1 and 2 are the current and the maximum HP; extra 0 and the flag go to
                // the piece's view alone.
                CharaTips->RefreshTips("", -1, -1, iEvent.GetInt(1), iEvent.GetInt(2), -1);
            }
            return true;
        case BtlEvtType::SpdRefresh:
            // The value is in thousandths, as RefreshTips expects: 1500 is shown as 1.5.
            if (IsBoss(source) && CharaTips) CharaTips->RefreshTips("", -1, -1, -1, -1, iEvent.GetInt(0));
            return true;
        case BtlEvtType::SkillRefresh:
            if (IsBoss(source) && CharaTips) {
                const auto* skill = iEvent.Get<const SkillConfig*>(0);
                if (skill != nullptr) {
                    // RefreshTips appends, so a skill gained during the stage is listed below the
                    // earlier ones, with another heading colour than the skills from OnGameInit.
                    CharaTips->RefreshTips("<color=#C2FCFF>" + skill->Name() + "</color>\n" + skill->Des() + "\n\n",
                                           -1, -1, -1, -1, -1);
                }
            }
            return true;
        case BtlEvtType::GoldRefresh:
            OnGoldRefresh(iEvent.GetInt(0));
            return true;
        case BtlEvtType::StepRefresh:
            // One step count feeds two displays, so both calls must get the same extra.
            player->ShowRestSteps(iEvent.GetInt(0));
            player->ShowCountdown(iEvent.GetInt(0));
            return true;
        // Returning true keeps these events from PlayShared; letting one fall to the default would
        // hand it to the shared handling.
        case BtlEvtType::BldingSet:
        case BtlEvtType::BldingRankUp:
        case BtlEvtType::BldObjRfh:
        case BtlEvtType::ClearMark:
        case BtlEvtType::EnemyPosition:
        case BtlEvtType::Achieve_S_B:
        case BtlEvtType::Achieve_Step:
        case BtlEvtType::Achieve_Chara:
        case BtlEvtType::Achieve_Rsrc:
        case BtlEvtType::Achieve_Move:
        case BtlEvtType::SupplyEffect:
        case BtlEvtType::SupplyCD:
        case BtlEvtType::IronRefresh:
        case BtlEvtType::WoodRefresh:
        case BtlEvtType::WaveRefresh:
            return true;
        default:
            return false;
    }
}

// Extra 0 is the board and must not be null when Board is wired, since it is dereferenced at once.
// Extras 1 to 5 are rate, attack, HP, maximum HP and speed, in the order RefreshTips takes them,
// and extra 6 points to the list of skills.
void UIRPGEngine::OnGameInit(const BattleEvent& iEvent) {
    if (Board) Board->BoardInit(*iEvent.Get<const Velmont::ChessGame::Board*>(0), this);
    if (CharaTips) {
        std::string des;
        if (const auto* skills = iEvent.Get<const std::vector<const SkillConfig*>*>(6)) {
            for (const SkillConfig* skill : *skills) {
                if (skill == nullptr) continue;
                des += "<color=#FF9C92>" + skill->Name() + "</color>\n" + skill->Des() + "\n\n";
            }
        }
        des += "\n";
        CharaTips->RefreshTips(des, iEvent.GetInt(1), iEvent.GetInt(2), iEvent.GetInt(3), iEvent.GetInt(4),
                               iEvent.GetInt(5));
    }
    // The last loading step, which comes after the board and the avatar panel are filled.
    if (Loading) Loading->SetProgress(100, {});
}

void UIRPGEngine::OnGameStage(bool iOperate) {
    player->ShowStageBanner(iOperate);
    if (BGMPlayer) {
        // The flag picks the music: BGMRPG while the player operates, BGMRPGBattle during the
        // fight. The clip is set before Play so that the new piece is the one that starts.
        BGMPlayer->SetClip(iOperate ? BGMRPG : BGMRPGBattle);
        BGMPlayer->SetLoop(true);
        BGMPlayer->Play();
    }
}

void UIRPGEngine::OnConflateInfo(const BattleEvent& iEvent) {
    const int32_t combo = iEvent.GetInt(0);
    const int32_t size = iEvent.GetInt(1);
    // The gain is combo plus size less ConnExtraCount, summed in 64 bits so that large values
    // cannot overflow.
    const int64_t exp = int64_t{combo} + size - Velmont::ChessGame::BaseEngine::ConnExtraCount;
    // A negative sum would wrap in the unsigned experience.
    const uint32_t gained = exp > 0 ? static_cast<uint32_t>(exp) : 0u;
    const bool levelUp = GameParameter::Instance().GetUserExp(gained);
    if (PlayerInfo) {
        PlayerInfo->RefreshExp(static_cast<int>(gained));
        if (levelUp) PlayerInfo->RefreshLv(true);
    }
}

void UIRPGEngine::OnRsrcInfo(const BattleEvent& iEvent) {
    if (!Board) return;
    Platform::Vec3 at{};
    // Extras 0 and 1 name the tile. If no position is found for it, no popup is made.
    if (!player->TilePosition(iEvent.GetInt(0), iEvent.GetInt(1), at)) return;
    // The two amounts are added into one number, so 3 and 2 read as "+5"; widening the first keeps
    // the sum from overflowing.
    const std::string text =
        Cmn::GetGameString(kGoldText) + "+" + std::to_string(int64_t{iEvent.GetInt(2)} + iEvent.GetInt(3));
    Platform::GameObject* copy = Platform::Instantiate(RsrcInfo);
    if (copy == nullptr) return;
    if (auto* anim = copy->GetComponent<TextAnimator>()) {
        anim->InitAnimator(kRsrcInfoTime, {text, GetGameObject(), at});
    } else {
        // Without a TextAnimator nothing would place the copy or fill in its text, so it is
        // removed at once.
        Platform::Destroy(copy);
    }
}

void UIRPGEngine::OnGoldRefresh(int32_t iGold) {
    if (Gold) {
        Gold->SetText(std::to_string(iGold));
        Player::PopText(Gold.Get());
    }
    if (EffectList) EffectList->RefreshHave(iGold);
    if (Platform::SkeletonGraphic* glow = EftBldAnime.Get()) {
        // Gold equal to the cost is enough, the same limit OnSelectEffect uses, so the glow shows
        // exactly when a purchase would be accepted.
        const bool show = iGold >= engine->NextEftCost();
        glow->GetGameObject()->SetActive(show);
        if (show && glow->IsValid()) {
            // The pose and old tracks are cleared first, then "start" plays once and "stand" is
            // queued to loop after it. Each gold event that still leaves enough gold restarts this
            // sequence.
            glow->SetToSetupPose();
            glow->ClearTracks();
            glow->SetAnimation(0, "start", false);
            glow->AddAnimation(0, "stand", true, 0.0f);
        }
    }
}

void UIRPGEngine::OnGameResult(const BattleEvent& iEvent) {
    const bool won = iEvent.GetBool(0);
    // The fight is over: whatever follows plays at the normal pace.
    Platform::Time::SetTimeScale(1.0f);
    // A loss switches auto battle off and saves that, so the setting is also off in the next run;
    // the tick is redrawn to match.
    if (!won && Record().rpg_auto_battle()) {
        Record().set_rpg_auto_battle(false);
        UserManager::Instance().SaveUser();
        SetAutoBattleTick();
    }
    if (GameResult) {
        const Platform::Handle<Platform::Component> self(this);
        // The result panel gets a way to continue the chain: its callback runs EventAnalysis
        // again, if the screen still exists.
        GameResult->Active(won, iEvent.GetInt(1), proto::SD_Hard, engine.get(), [self] {
            if (auto* screen = dynamic_cast<UIRPGEngine*>(self.Get())) screen->EventAnalysis();
        });
    }
}

void UIRPGEngine::ShowInfoAt(const std::string& iText, Platform::GameObject* iParent, float iTime) {
    Cmn::CreateInfo(iText, iParent, ScreenCentre(), iTime, 1.0f);
}

void UIRPGEngine::OnSelectEffect(EffectObj* iEffect) {
    if (iEffect == nullptr || iEffect->RpgSource() == nullptr || !engine) return;
    // Checked before the engine is asked, so a refusal changes nothing there: the player sees a
    // notice, hears the cancel sound and keeps the offer.
    if (engine->RsrcGold() < engine->NextEftCost()) {
        ShowInfoAt(Cmn::GetGameString(kGoldText) + Cmn::GetGameString(kNotEnoughText),
                   TipsMgr ? TipsMgr->GetGameObject() : GetGameObject(), kRefusalTime);
        Cmn::PlayUIAudio(iEffect->CancelAudio, iEffect->AudioPlayer());
        return;
    }
    proto::EffectInput input;
    input.set_effect_id(static_cast<uint32_t>(iEffect->RpgSource()->ID()));
    // The flag tells the two kinds of offer apart: false for a skill, true for the rest.
    input.set_is_rpg_effect(!EffectSimpleObj::IsSkill(iEffect->RpgSource()));
    Cmn::PlayUIAudio(iEffect->ClickAudio, iEffect->AudioPlayer());
    // The card may go with the offer it belongs to: nothing of it is read after this.
    engine->SelectEffect(input);
    EventAnalysis();
}

void UIRPGEngine::GoBattle() {
    if (!engine) return;
    const Platform::Handle<Platform::Component> self(this);
    // This local hides the member of the same name. The result panel's audio source is preferred
    // when that panel is wired.
    Platform::AudioSource* player = GameResult ? GameResult->AudioPlayer.Get() : AudioPlayer.Get();
    // Only the question is asked here; the engine moves on when the confirm callback reaches
    // ExecuteGoBatte.
    Cmn::CreateConfirmBox({}, GetGameObject()->Parent(), Cmn::GetGameString(kGoBattleText), [self] {
        if (auto* screen = dynamic_cast<UIRPGEngine*>(self.Get())) screen->ExecuteGoBatte();
    }, {}, player);
}

void UIRPGEngine::ExecuteGoBatte() {
    // Tested again because time passes between the question and the answer.
    if (!engine) return;
    try {
        engine->GoBattle();
    } catch (const std::exception& e) {
        if (ErrorInfo) ErrorInfo->SetText(e.what());
    }
    // Runs after an exception too, so events the engine had already produced are still played.
    EventAnalysis();
}

// The holder is switched when it is wired, otherwise the list itself. EffectListShown asks in the
// same order, so the two must be changed together.
void UIRPGEngine::SetEffectListShown(bool iShown) {
    if (Platform::GameObject* holder = EffectHolder.Get()) {
        holder->SetActive(iShown);
    } else if (EffectList) {
        EffectList->GetGameObject()->SetActive(iShown);
    }
}

bool UIRPGEngine::EffectListShown() const {
    if (Platform::GameObject* holder = EffectHolder.Get()) return holder->ActiveInHierarchy();
    return EffectList && EffectList->GetGameObject()->ActiveInHierarchy();
}

void UIRPGEngine::ShowEffectList() { SetEffectListShown(true); }

void UIRPGEngine::HideEffectList() { SetEffectListShown(false); }

// Flips the saved auto-battle setting and redraws its tick; no piece or fight is skipped here.
void UIRPGEngine::ExecuteSkipChess() {
    proto::UserData& data = Record();
    data.set_rpg_auto_battle(!data.rpg_auto_battle());
    UserManager::Instance().SaveUser();
    SetAutoBattleTick();
}

void UIRPGEngine::CallAd(bool iGetRsrc) {
    // Stored before the advert is requested, because the reward arrives later without a parameter.
    // A further call before then replaces the choice.
    adRewardGetRsrc = iGetRsrc;
    if (QuorvAdCtrler* ad = adCtrler.Get()) ad->LoadRewardVideoAd();
}

void UIRPGEngine::AdRecallMethod() {
    if (!engine) return;
    try {
        // True pays out kAdGold on top of the present gold; false asks the engine for a new set of
        // effects. Either sound plays only if the engine call did not throw.
        if (adRewardGetRsrc) {
            engine->SetRsrcGold(engine->RsrcGold() + kAdGold);
            Cmn::PlayUIAudio(getRsrcAudio, AudioPlayer.Get());
        } else {
            engine->CreateEffects();
            Cmn::PlayUIAudio(BldRfhAudio, AudioPlayer.Get());
        }
    } catch (const std::exception& e) {
        if (ErrorInfo) ErrorInfo->SetText(e.what());
    }
    // Plays the events the reward caused; this and the call after it also run when the engine
    // threw.
    EventAnalysis();
    GameParameter::Instance().GetAdPoint();
}

// Moves the pieces by the time of each frame, apart from the event chain.
void UIRPGEngine::Update() { StepMovingChesses(Platform::Time::DeltaTime()); }
