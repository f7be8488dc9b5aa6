/*
 * Ends a stage: Active stores the result, prepares pictures, clips and buttons, has Settle write
 * the result to the player record, then opens either the result view or a card offer through
 * SwitchPanel. The stage number picks the mode throughout: 1 is training, 100 up story, 1000 up
 * wild, 10000 up role-playing. Settle has to run before the offers and Continue, because they read
 * the record it updates. Cards, confirm boxes and the advert answer later through callbacks that
 * hold a Handle to the panel and do nothing when it is gone. An offer leads back to
 * SwitchPanel(true), which starts the sound and music chosen in Active.
 */
#include "UIFrame/GameField/Controller/ResultCtrler.h"

#include <string>
#include <utility>
#include <variant>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "PB/GameParameter.h"
#include "PB/QuorvAdCtrler.h"
#include "PB/UserManager.h"
#include "Platform/Anim/AnimationNotFound.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/SceneManager.h"
#include "UIFrame/GameField/Object/StageBuffObj.h"
#include "UIFrame/GameRPG/ResultPptChecker.h"

namespace {

namespace Cmn = Velmont::CmnFuncForUI;

// An empty handle is skipped, so a layout without this object still shows the rest of the panel.
void ShowObject(const Platform::Handle<Platform::GameObject>& iObject, bool iShown) {
    if (Platform::GameObject* object = iObject.Get()) object->SetActive(iShown);
}

void ShowButton(const Platform::Handle<BtnBaseCtrler>& iButton, bool iShown) {
    if (BtnBaseCtrler* button = iButton.Get()) button->GetGameObject()->SetActive(iShown);
}

// Without a picture the button keeps the one it has.
void SetButtonPicture(const Platform::Handle<BtnBaseCtrler>& iButton, const Platform::SpritePtr& iPicture) {
    BtnBaseCtrler* button = iButton.Get();
    if (button == nullptr || !iPicture) return;
    if (Platform::Image* image = button->BtnImg.Get()) image->SetSprite(iPicture);
}

std::vector<uint32_t> ToVector(const google::protobuf::RepeatedField<uint32_t>& iList) {
    return std::vector<uint32_t>(iList.begin(), iList.end());
}

// The search goes on behind the inserted text, so a replacement that contains the mark is not
// replaced again. In "#/#" with "12" for "#", the first hit is at 0 and the next search starts at
// 2, giving "12/12". iMark must not be empty, since an empty mark is found at every position.
std::string ReplaceAll(std::string iText, const std::string& iMark, const std::string& iBy) {
    for (size_t at = iText.find(iMark); at != std::string::npos; at = iText.find(iMark, at + iBy.size())) {
        iText.replace(at, iMark.size(), iBy);
    }
    return iText;
}

// Stages whose victory ends a campaign or the wild run: the main menu celebrates.
bool IsLastStage(int32_t iSID) { return iSID == 105 || iSID == 205 || iSID == 1009; }

}  // namespace

// May run more than once on the same panel, as when the advert resumes a stage that then ends
// again. Everything that depends on the result is therefore set anew here, except settledVictory,
// which stays set after the first victory.
void ResultCtrler::Active(bool iVictory, int32_t iSID, proto::StageDegree iDegree,
                          Velmont::ChessGame::BaseEngine* iGame, Cmn::MethodSimple iEvtMethod) {
    onSelEftList.clear();
    if (Platform::AudioSource* music = BGMPlayer.Get()) music->Stop();
    stageID = iSID;
    GetGameObject()->SetActive(true);
    victory = iVictory;
    game = iGame;
    evtAnyMethod = std::move(iEvtMethod);

    const Platform::SpritePtr& picture = victory ? BtnForVictiory : BtnForFailed;
    SetButtonPicture(BtnNext, picture);
    SetButtonPicture(BtnRestart, picture);
    SetButtonPicture(BtnQuit, picture);
    if (Platform::SkeletonGraphic* anime = ResultAnime.Get()) {
        anime->SetData(victory ? AnimeVictory : AnimeFailed);
        anime->Initialize(true);
    }
    // The clips are only chosen here. SwitchPanel(true) plays them, so the panel starts no music
    // while cards are on offer.
    if (Platform::AudioSource* player = AudioPlayer.Get()) player->SetClip(victory ? AudioVictory : AudioFailed);
    if (Platform::AudioSource* music = BGMPlayer.Get()) music->SetClip(victory ? BGMVictory : BGMFailed);

    Settle();

    if (Platform::Text* result = Result.Get()) result->SetText(Cmn::GetGameString(victory ? kVictoryText : kDefeatText));
    ShowButton(BtnRestart, !victory);
    // The second chance needs a ChessEngine, because ExecuteAdReward calls RecallGame on it; with
    // another engine or none the button stays hidden.
    ShowObject(BtnCallAd, !victory && game != nullptr && game->AsChessEngine() != nullptr);

    StageConfigMgr& stages = StageConfigMgr::Instance();
    stages.Init();
    // Widened before adding, so that the highest int32 id cannot overflow.
    const bool hasNext = stages.CheckStage(static_cast<int64_t>(stageID) + 1);
    // Training leads to the main scene and role-playing to its entry panel, so neither needs a row
    // for the following stage. Story and wild do: a victory on 105 shows the button only if stage
    // 106 is configured.
    const bool next = victory && (stageID == kTrainingStage || stageID >= kFirstRPG || hasNext);
    ShowButton(BtnNext, next);
    if (BtnBaseCtrler* button = BtnNext.Get()) {
        if (Platform::Text* label = button->BtnText.Get()) {
            label->SetText(Cmn::GetGameString(stageID == kTrainingStage ? kTrainingNextText : kNextText));
        }
    }

    // Cards are offered for hard victories alone; a defeat or an easier victory goes straight to
    // the result.
    if (!(iDegree == proto::SD_Hard && victory)) {
        SwitchPanel(true);
        return;
    }
    // The next stage's row is tested before the mode, so the role-playing upgrades below are
    // reached only from a stage that has no successor row.
    if (hasNext) {
        SwitchPanel(false);
        OfferStageBuffs();
        return;
    }
    // After the last story or wild stage no fight is left for a modifier to serve, so the result
    // shows at once.
    if (stageID < kFirstRPG) {
        SwitchPanel(true);
        return;
    }
    SwitchPanel(false);
    ShowObject(RPGInfo, true);
    CreateRPGEffects();
}

// The bounds are tested from the highest down, so an id belongs to the first one it reaches: 1009
// is below 10000 but reaches 1000 and settles as wild. The guard stops repeated victories only, so
// a stage resumed after a defeat can still settle its victory.
void ResultCtrler::Settle() {
    // The same victory replayed again (a result event played twice) leaves the record alone:
    // settling it twice would skip a stage. Nothing can follow a victory on the same board.
    if (victory && settledVictory) return;
    GameParameter& state = GameParameter::Instance();
    if (stageID >= kFirstRPG) {
        state.SettleRPGStage(victory);
    } else if (stageID >= kFirstWild) {
        state.SettleWildStage(victory);
    } else if (stageID >= kFirstStory) {
        state.SettleStage(victory);
    } else if (stageID >= kTrainingStage) {
        // Training counts as done after a defeat too, and the user is saved only the first time.
        if (!state.playerData.trained()) {
            state.playerData.set_trained(true);
            UserManager::Instance().SaveUser();
        }
    }
    if (victory) settledVictory = true;
}

// Draws up to three different modifiers from those the player does not own yet. The first card
// taken ends the offer by way of ShowButtons.
void ResultCtrler::OfferStageBuffs() {
    // A panel opened again offers three cards, not three more.
    Platform::DestroyChildren(BuffList.Get());
    std::vector<const StageBuffConfig*> candidates = StageBuffConfigMgr::Instance().GetAll(false);
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Story and wild runs keep separate lists, so a modifier owned in one can still be offered in
    // the other.
    const auto& owned = stageID < kFirstWild ? data.stage_buffs() : data.wild_stage_buffs();
    for (uint32_t id : owned) {
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            if (static_cast<uint32_t>((*it)->ID()) == id) {
                // The erase invalidates the iterator, so the search has to stop here. An id
                // without a matching row removes nothing.
                candidates.erase(it);
                break;
            }
        }
    }
    Platform::Handle<ResultCtrler> self(this);
    int made = 0;
    for (int i = 0; i < kStageBuffCards && !candidates.empty(); ++i) {
        const int drawn = Platform::Random::Range(0, static_cast<int>(candidates.size()));
        const StageBuffConfig* row = candidates.at(static_cast<size_t>(drawn));
        if (StageBuffObj* card = AddCard()) {
            card->InitBuffObj(BuffObjAudioPlayer.Get(), *row, [self] {
                if (ResultCtrler* panel = self.Get()) panel->ShowButtons();
            }, stageID, nullptr);
            ++made;
        }
        // The row leaves the pool even when no card could be made for it, so no row is drawn twice
        // and the loop always ends.
        candidates.erase(candidates.begin() + drawn);
    }
    // With every modifier owned there is nothing to choose: an empty offer would leave the
    // player without a way to the result's buttons.
    if (made == 0) SwitchPanel(true);
}

// Runs again from CheckRPGData as long as points remain. Each round draws from the full list and
// filters out nothing already taken, so an upgrade can come up again in a later round but not
// twice in one.
void ResultCtrler::CreateRPGEffects() {
    ShowPoints();
    Platform::DestroyChildren(BuffList.Get());
    std::vector<const StageBuffConfig*> candidates = StageBuffConfigMgr::Instance().GetAll(true);
    Platform::Handle<ResultCtrler> self(this);
    int made = 0;
    for (int i = 0; i < kUpgradeCards && !candidates.empty(); ++i) {
        const int drawn = Platform::Random::Range(0, static_cast<int>(candidates.size()));
        const StageBuffConfig* row = candidates.at(static_cast<size_t>(drawn));
        if (StageBuffObj* card = AddCard()) {
            card->InitBuffObj(
                BuffObjAudioPlayer.Get(), *row,
                [self] {
                    if (ResultCtrler* panel = self.Get()) panel->CheckRPGData();
                },
                stageID,
                [self](const std::vector<Cmn::Para>& iParas) {
                    // This second callback records the chosen row for the summary; the first one
                    // decides whether another round follows.
                    if (ResultCtrler* panel = self.Get()) panel->FanSleZJXT(iParas);
                });
            ++made;
        }
        candidates.erase(candidates.begin() + drawn);
    }
    if (made == 0) SwitchPanel(true);
}

StageBuffObj* ResultCtrler::AddCard() {
    Platform::GameObject* list = BuffList.Get();
    if (list == nullptr) return nullptr;
    Platform::GameObject* card = Platform::Instantiate(BuffObject, list);
    if (card == nullptr) return nullptr;
    // Switched on explicitly, so the card shows even if the template is kept hidden.
    card->SetActive(true);
    StageBuffObj* buff = card->GetComponent<StageBuffObj>();
    // A copy without the card component could never report a choice, so it is removed rather than
    // left in the list.
    if (buff == nullptr) Platform::Destroy(card);
    return buff;
}

// The "#" in the localized text stands for the number: with 3 points, "Left: #" would become
// "Left: 3".
void ResultCtrler::ShowPoints() {
    if (Platform::Text* rest = Rest.Get()) {
        rest->SetText(ReplaceAll(Cmn::GetGameString(kPointsText), "#",
                                 std::to_string(GameParameter::Instance().playerData.rpg_data().points())));
    }
}

// The two views exclude each other. Opening the offer stops after the switch; animation, sound,
// music and summary belong to the result view.
void ResultCtrler::SwitchPanel(bool iShowResult) {
    ShowObject(ResultPanel, iShowResult);
    ShowObject(BuffPanel, !iShowResult);
    if (!iShowResult) return;
    if (Platform::SkeletonGraphic* anime = ResultAnime.Get(); anime != nullptr && anime->IsValid()) {
        try {
            // Both are queued on track 0: "start" plays once, then "stand" loops.
            anime->AddAnimation(0, "start", false, 0.0f);
            anime->AddAnimation(0, "stand", true, 0.0f);
        } catch (const Platform::AnimationNotFound& e) {
            // Art without these animations still shows the result.
            Platform::Log::Info(e.what());
        }
    }
    Cmn::PlayUIAudio(AudioPlayer.Get());
    if (Platform::AudioSource* music = BGMPlayer.Get()) {
        const proto::UserData& data = GameParameter::Instance().playerData;
        // Both volumes are percentages, hence the division by 100 * 100: a main volume of 80 and a
        // music volume of 50 give 0.4.
        music->SetVolume(static_cast<float>(data.main_vol()) * static_cast<float>(data.bgm_vol()) / 10000.0f);
        music->Play();
    }
    if (ResultPptChecker* summary = FanSl.Get()) summary->SetPanel(onSelEftList, victory);
}

void ResultCtrler::ShowButtons() { SwitchPanel(true); }

// Closes the upgrade loop: with 2 points left a new round is offered, with 0 the result shows.
void ResultCtrler::CheckRPGData() {
    if (GameParameter::Instance().playerData.rpg_data().points() > 0) {
        CreateRPGEffects();
    } else {
        SwitchPanel(true);
    }
}

// Ignores an empty list, a first value that is not an int32 and an id without a row. The list
// keeps pointers into the configuration, so those rows must outlive it.
void ResultCtrler::FanSleZJXT(const std::vector<Cmn::Para>& iParas) {
    if (iParas.empty()) return;
    const int32_t* id = std::get_if<int32_t>(&iParas.front());
    if (id == nullptr) return;
    const StageBuffConfigMgr& rows = StageBuffConfigMgr::Instance();
    if (rows.Contains(*id)) onSelEftList.push_back(&rows.Get(*id));
}

// stageID only picks the mode; the stage to start comes from the settled record. With training and
// role-playing handled first, the final branch is left with wild ids, 1000 to 9999.
void ResultCtrler::Continue() {
    GameParameter& state = GameParameter::Instance();
    const proto::UserData& data = state.playerData;
    if (stageID == kTrainingStage) {
        // Set before the scene change, so that the main scene can find it when it loads.
        state.OpenCampMenu = true;
        Platform::SceneManager::LoadScene(Cmn::MainScene);
    } else if (stageID >= kFirstRPG) {
        // The entry panel's InitPanel, by message: see RPGPanel.
        if (Platform::GameObject* panel = RPGPanel.Get()) panel->SendMessage(kInitPanelMessage);
    } else if (stageID < kFirstWild) {
        // The settlement has moved the run on after a victory and left it after a defeat, so
        // this is both the next stage and the retry.
        const std::vector<uint32_t> buffs = ToVector(data.stage_buffs());
        Cmn::StartGame(data.stage_id(), data.stage_degree(), &buffs, nullptr, nullptr);
    } else {
        // Wild runs also carry their own characters and buildings, where a story run passes null.
        // The vectors are passed by address and live until StartGame returns.
        const std::vector<uint32_t> buffs = ToVector(data.wild_stage_buffs());
        const std::vector<uint32_t> charas = ToVector(data.wild_chara_list());
        const std::vector<uint32_t> buildings = ToVector(data.wild_building_list());
        Cmn::StartGame(data.wild_stage_id(), proto::SD_Hard, &buffs, &charas, &buildings);
    }
}

void ResultCtrler::Quit() {
    Platform::Handle<ResultCtrler> self(this);
    Cmn::CreateConfirmBox({}, GetGameObject()->Parent(), Cmn::GetGameString(kQuitText), [self] {
        if (ResultCtrler* panel = self.Get()) panel->ExecuteQuit();
    }, nullptr, AudioPlayer.Get());
}

// The flag is written on every quit, so a defeat on stage 105 clears what an earlier victory may
// have set.
void ResultCtrler::ExecuteQuit() {
    GameParameter::Instance().BGMStageClear = IsLastStage(stageID) && victory;
    Platform::SceneManager::LoadScene(Cmn::MainScene);
}

void ResultCtrler::GiveUp() {
    Platform::Handle<ResultCtrler> self(this);
    Cmn::CreateConfirmBox({}, GetGameObject()->Parent(), Cmn::GetGameString(kGiveUpText), [self] {
        if (ResultCtrler* panel = self.Get()) panel->ExecuteGiveUp();
    }, nullptr, AudioPlayer.Get());
}

// Clears only the run the stage belongs to: 100 to 999 the story, 1000 to 9998 the wild run.
// Training, 9999 and role-playing stages clear nothing, but are saved and left in the same way.
// The save comes first because ExecuteQuit leaves the scene.
void ResultCtrler::ExecuteGiveUp() {
    GameParameter& state = GameParameter::Instance();
    if (stageID >= kFirstWild && stageID <= kLastWildToClear) {
        state.ResetWildData();
    } else if (stageID >= kFirstStory && stageID < kFirstWild) {
        state.ResetData();
    }
    UserManager::Instance().SaveUser();
    ExecuteQuit();
}

void ResultCtrler::ResetBuff() {
    Platform::Handle<ResultCtrler> self(this);
    Cmn::CreateConfirmBox({}, GetGameObject()->Parent(), Cmn::GetGameString(kResetText), [self] {
        if (ResultCtrler* panel = self.Get()) panel->ExecuteReset();
    }, nullptr, AudioPlayer.Get());
}

// Puts the upgradable values back to their starting numbers and works the points out from the
// stage reached, not from what was spent, so resetting twice gives the same record as resetting
// once.
void ResultCtrler::ExecuteReset() {
    proto::RPGData& data = *GameParameter::Instance().playerData.mutable_rpg_data();
    data.set_che_hp(100);
    data.set_che_spd(100);
    data.set_atk(100);
    data.set_hp(2000);
    data.set_spd(500);
    data.set_skl_rate(10);
    data.set_p_skl_ct(1);
    data.set_p_skl_pt(0);
    data.set_step_ct(10);
    data.set_che_atk(100);
    // One point per stage won; a record below the first stage has none (and must not wrap).
    const uint32_t first = static_cast<uint32_t>(kFirstRPG);
    // A record at stage 10004 gets 4 points; one at 9990 gets 0 instead of a huge unsigned number.
    data.set_points(data.stage_id() > first ? data.stage_id() - first : 0);
    UserManager::Instance().SaveUser();
    // The choices made so far are undone: the summary must not show them as gains.
    onSelEftList.clear();
    ShowPoints();
}

void ResultCtrler::CallAdToReback() {
    QuorvAdCtrler* ad = adCtrler.Get();
    if (ad == nullptr) return;
    ad->Init();
    Platform::Handle<ResultCtrler> self(this);
    // Set before the advert is loaded, so the reward finds its callback in place.
    ad->RewardMethod = [self] {
        if (ResultCtrler* panel = self.Get()) panel->ExecuteAdReward();
    };
    ad->LoadRewardVideoAd();
}

void ResultCtrler::ExecuteAdReward() {
    // A reward that arrives once the panel has gone (a second advert of the same defeat, the
    // stage already resumed) must not call the wave back again.
    if (!GetGameObject()->ActiveSelf() || victory) return;
    Velmont::ChessGame::ChessEngine* chess = game != nullptr ? game->AsChessEngine() : nullptr;
    if (chess == nullptr || !evtAnyMethod) return;
    // The recall comes before the event player, so that the player finds whatever events the
    // recall has added.
    chess->RecallGame();
    evtAnyMethod();
    GetGameObject()->SetActive(false);
}
