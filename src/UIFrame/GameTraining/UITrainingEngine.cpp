/*
 * Runs the training stage's screen by turning each event of its engine into visible changes. Awake
 * builds the player first, then the engine, and hands over to SetGameStart through the loading
 * screen's callback. From there EventAnalysis starts the player, which brings events one by one to
 * Handle. Handle either passes an event to the shared playback, plays it in this screen's own way,
 * or shows nothing. The player works directly on the screen's scene handles, most of which are
 * tested before use because they may be empty.
 */
#include "UIFrame/GameTraining/UITrainingEngine.h"

#include "UIFrame/Common/UIComponentTypes.h"

#include <string>

#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/NumberRules.h"
#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Controller/EventPlayer.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/MarkObj.h"
#include "shared.pb.h"

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
namespace Cmn = Velmont::CmnFuncForUI;

namespace {

const Platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The shared chain with the training screen's handlers: guide lines in place of story scenes,
// no cards, experience or records, and a log line per played event.
class TrainingPlayer final : public EventPlayer {
public:
    // The same screen is kept twice: the base class holds it as a general screen, and this class
    // keeps the typed reference to reach training-only fields such as EnmeyMark and MarkPanel.
    explicit TrainingPlayer(UITrainingEngine& iScreen) : EventPlayer(iScreen), training(iScreen) {}

protected:
    // Plays one event and returns without waiting. An event type added to the engine falls into
    // the default branch and stays invisible until it gets a case here or joins the PlayShared
    // group.
    void Handle(Turn& ioTurn) override {
        const BattleEvent& event = ioTurn.event;
        ChessObj* view = ioTurn.source;
        switch (event.Type()) {
            // In this mode the event greys out the piece it comes from, both picture and
            // background; without a source view it does nothing.
            case BtlEvtType::CloseEftList:
                if (view != nullptr) {
                    if (view->CheImg) view->CheImg->SetColor(kGrey);
                    if (view->BGImg) view->BGImg->SetSpritePath("UI/Chess/Chara/BG_Gray");
                }
                return;
            case BtlEvtType::DramaShow:
                // The guide line; the chain goes on without waiting for the player.
                if (training.Gold) training.Gold->SetText(Cmn::GetGameString(UITrainingEngine::kGuideText + event.GetInt(0)));
                return;
            case BtlEvtType::ScreenShake:
            case BtlEvtType::GameAnime:
            case BtlEvtType::GameAudio:
            case BtlEvtType::UnlockTile:
            case BtlEvtType::UnlockAudio:
            case BtlEvtType::Debug:
            case BtlEvtType::ConflateAudio:
            case BtlEvtType::MoveChess:
            case BtlEvtType::RemoveChess:
            case BtlEvtType::CharaAttack:
            case BtlEvtType::ArmorRefresh:
            case BtlEvtType::AtkRefresh:
            case BtlEvtType::HPRefresh:
            case BtlEvtType::InfoRefresh:
                PlayShared(ioTurn);
                return;
            // The event's first value must be a valid Board pointer, since it is dereferenced
            // unchecked. Loading reaches 100 only here, once the board has been set up.
            case BtlEvtType::GameInit:
                if (training.Board) {
                    training.Board->BoardInit(*event.Get<const Velmont::ChessGame::Board*>(0), &training);
                }
                if (training.Loading) training.Loading->SetProgress(100, nullptr);
                return;
            case BtlEvtType::GameResult:
                if (training.GameResult) {
                    // The result panel keeps this callback and may run it later, so it holds a
                    // handle instead of a bare pointer and does nothing if the screen has gone.
                    // Otherwise it resumes the event chain.
                    Platform::Handle<UIBaseEngine> self(&training);
                    training.GameResult->Active(event.GetBool(0), event.GetInt(1), proto::SD_Eazy, training.Engine(),
                                                [self] {
                                                    if (UIBaseEngine* live = self.Get()) live->EventAnalysis();
                                                });
                }
                return;
            case BtlEvtType::GameStage: {
                // True means the operating phase and selects BGM; false selects BGMBattle. The
                // clip is set before Play so that the new phase's music is what starts.
                const bool operate = event.GetBool(0);
                ShowStageBanner(operate);
                if (Platform::AudioSource* music = training.BGMPlayer.Get()) {
                    music->SetClip(operate ? training.BGM : training.BGMBattle);
                    music->Play();
                }
                return;
            }
            case BtlEvtType::CreateChess:
                CreateChessView(event, "Chess/CreateChess", false);
                return;
            case BtlEvtType::ConflateInfo:
                ShowConflatePopups(ioTurn);
                return;
            case BtlEvtType::BonusInfo:
                // Only characters merge here; a bonus without both values shows nothing.
                if (view != nullptr && view->ChessInfo && event.ExtraCount() >= 2) {
                    view->ChessInfo->SetExtraValue(true, event.GetInt(0), event.GetInt(1), 0, Velmont::RsrcType::None);
                }
                return;
            case BtlEvtType::ClearMark:
                if (Platform::GameObject* panel = training.MarkPanel.Get()) {
                    for (Platform::GameObject* marker : panel->Children()) Platform::Destroy(marker);
                }
                return;
            case BtlEvtType::EnemyPosition:
                PlaceMarker(event);
                return;
            case BtlEvtType::StepRefresh:
                ShowRestSteps(event.GetInt(0));
                return;
            default:
                // Shown nowhere on this screen; its delay still paces the chain.
                return;
        }
    }

    void Played(BtlEvtType iType) override {
        // None stands for no event, so it leaves no log line.
        if (iType == BtlEvtType::None) return;
        Platform::Log::Info(Velmont::FormatNumber(training.eventCount, "0.#######") + UITrainingEngine::kLogMark +
                            Velmont::BtlEvtTypeName(iType));
    }

private:
    // Marks the cell given by the event's first two values, and gives up before making a copy if
    // the panel or either value is absent.
    void PlaceMarker(const BattleEvent& iEvent) {
        Platform::GameObject* panel = training.MarkPanel.Get();
        if (panel == nullptr || iEvent.ExtraCount() < 2) return;
        Platform::Vec3 position;
        // A cell off the board gets no marker.
        if (!TilePosition(iEvent.GetInt(0), iEvent.GetInt(1), position)) return;
        Platform::GameObject* copy = Platform::Instantiate(training.EnmeyMark, panel);
        if (copy == nullptr) return;
        // The copy is switched on explicitly, so the template itself can stay inactive in the
        // scene.
        copy->SetActive(true);
        if (MarkObj* marker = copy->GetComponent<MarkObj>()) marker->InitMark(position, 1.0f);
    }

    UITrainingEngine& training;
};

}  // namespace

UITrainingEngine::UITrainingEngine() = default;

UITrainingEngine::~UITrainingEngine() {
    // However the screen goes (scene change, shutdown), a fight's speed-up does not outlive it.
    Platform::Time::SetTimeScale(1.0f);
}

// Null before Awake has built the engine, and still null if building it failed.
Velmont::ChessGame::BaseEngine* UITrainingEngine::GetBoardEngine() { return engine.get(); }

// The seed writes the time as decimal digits, month first: 5 March, 14:07:09 gives 305140709. The
// largest value, 1231235959, still fits in 32 bits. The year is left out, so the same second of
// the same date in another year repeats the seed.
proto::GameInput UITrainingEngine::MakeInput(const Platform::Clock::DateTime& iNow) {
    proto::GameInput input;
    input.set_rand_seed(static_cast<uint32_t>(iNow.month) * 100000000u + static_cast<uint32_t>(iNow.day) * 1000000u +
                        static_cast<uint32_t>(iNow.hour) * 10000u + static_cast<uint32_t>(iNow.minute) * 100u +
                        static_cast<uint32_t>(iNow.second));
    input.set_stage_id(kStageID);
    return input;
}

void UITrainingEngine::Awake() {
    Platform::Time::SetTimeScale(1.0f);
    SetChessTipsEnabled(false);
    // The player refers back to this screen, which owns it and so outlives it.
    player_ = std::make_unique<TrainingPlayer>(*this);
    if (Loading) {
        Loading->InitLoading(true);
        Loading->SetProgress(10, nullptr);
    }
    if (BattleBG) BattleBG->SetSpritePath("UI/BigPicture/BattleBG_" + std::to_string(Platform::Random::Range(1, 3)));
    try {
        engine = std::make_unique<Velmont::ChessGame::TrainingEngine>(MakeInput(Platform::Clock::LocalNow()));
    } catch (const std::exception& e) {
        // Without its engine the stage cannot run: say why rather than go on with an empty board.
        if (ErrorInfo) ErrorInfo->SetText(e.what());
        Platform::Log::Error(std::string("training screen: ") + e.what());
        // Leaving here means SetGameStart is never requested and the loading bar stays at 10, with
        // engine still null.
        return;
    }
    if (Loading) Loading->SetProgress(50, nullptr);
    if (BGMPlayer) {
        const proto::UserData& data = GameParameter::Instance().playerData;
        // Both volume settings multiply, and dividing by 10000 scales the product: 80 and 50 give
        // 0.4, 100 and 100 give 1.
        BGMPlayer->SetVolume(static_cast<float>(data.main_vol()) * static_cast<float>(data.bgm_vol()) / 10000.0f);
    }
    if (Loading) {
        Platform::Handle<UIBaseEngine> self(this);
        // The game start waits for the loading screen's callback, which goes through a handle in
        // case the screen is destroyed first. The remaining progress comes with the GameInit
        // event.
        Loading->SetProgress(90, [self] {
            if (UIBaseEngine* live = self.Get()) live->SetGameStart();
        });
    }
}

void UITrainingEngine::Update() { StepMovingChesses(Platform::Time::DeltaTime()); }

void UITrainingEngine::OnDestroy() {
    Platform::Time::SetTimeScale(1.0f);
    UIBaseEngine::OnDestroy();
}

// Also reached by its bound name and from the result panel's callback; before Awake has made the
// player it does nothing.
void UITrainingEngine::EventAnalysis() {
    if (player_) player_->Play();
}

namespace Velmont::CmnFuncForUI {

void RegisterTrainingTypes() { Platform::Layout::RegisterComponentType<UITrainingEngine>("UITrainingEngine"); }

}  // namespace Velmont::CmnFuncForUI

