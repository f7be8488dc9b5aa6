/*
 * Replays the board engine's event queue on the screen, one event at a time. Play starts the
 * chain; PlayEvents takes the front event, looks up the views of its source and target and hands
 * them as a Turn to Handle, which by default means PlayShared. FinishTurn then drops the event and
 * decides whether the next one follows at once, after a timer, or not until the chain is started
 * again. A handler can hold the chain by clearing proceed or through Suspend. The screen stays
 * locked while a timer or a suspension is pending.
 */
#include "UIFrame/GameField/Controller/EventPlayer.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "Config/CharaConfig.h"
#include "Config/DramaConfig.h"
#include "Config/ResourceConfig.h"
#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Animetor/AnimatorGoBigger.h"
#include "UIFrame/Animetor/CanvasShaker.h"
#include "UIFrame/Animetor/RestStepObj.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Controller/DPSCtrler.h"
#include "UIFrame/GameField/Controller/StagePanelCtrler.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/ValueObj.h"

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::CheBase;
namespace Cmn = Velmont::CmnFuncForUI;

namespace {

// A skill name over a boss stays this long.
constexpr float kSkillNameLife = 1.1f;

// Holds values above the signed range at its maximum: 3000000000 becomes 2147483647 instead of
// turning negative in the cast.
int32_t ClampToInt(uint32_t iValue) {
    return static_cast<int32_t>(std::min<uint32_t>(iValue, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

EventPlayer::EventPlayer(UIBaseEngine& iScreen) : screen(iScreen) {}
EventPlayer::~EventPlayer() = default;

// Asks the screen for its engine on each call instead of keeping a pointer; null when the screen
// has no engine.
std::deque<BattleEvent>* EventPlayer::Events() const {
    Velmont::ChessGame::BaseEngine* engine = screen.GetBoardEngine();
    return engine != nullptr ? &engine->Events : nullptr;
}

void EventPlayer::Play() {
    if (inTurn_) {
        // From inside a handler (a story scene that ended at once): the chain goes on after it.
        resumeAsked_ = true;
        return;
    }
    // A chain that is still under way goes on by itself; a second one would play the same queue
    // twice.
    if (Busy()) return;
    RunChain();
}

// Paused runs each time PlayEvents returns, whether the queue is empty, a timer is set, or a
// handler holds the chain.
void EventPlayer::RunChain() {
    PlayEvents();
    Paused();
}

// Plays events in a loop as long as they follow each other without a wait. The front event stays
// in the queue while its handler runs and is removed by FinishTurn.
void EventPlayer::PlayEvents() {
    for (;;) {
        std::deque<BattleEvent>* events = Events();
        if (events == nullptr || events->empty()) {
            screen.ExecuteLock(false);
            return;
        }
        screen.eventCount += 1.0f;
        screen.ExecuteLock(true);
        const BattleEvent& event = events->front();
        if (event.Type() == BtlEvtType::CreateChess) {
            // Creations in a row speed up, but each still waits at least kCreateStep. With a delay
            // of five steps and no reduction yet, the waits are 4, 3, 2 and 1 steps, then 1 for
            // each further creation. Any other event resets the reduction.
            screen.delayReduce = std::min(event.Delay() - kCreateStep, screen.delayReduce + kCreateStep);
        } else {
            screen.delayReduce = 0.0f;
        }
        // Read before the handler: the event goes once it has been played.
        const float delay = event.Delay();
        const BtlEvtType type = event.Type();

        Turn turn(event);
        bool failed = false;
        inTurn_ = true;
        resumeAsked_ = false;
        try {
            // The lookups sit inside the try as well, so an exception from GetChess is reported
            // like one from the handler.
            turn.source = screen.GetChess(event.Source());
            turn.target = screen.GetChess(event.Target());
            Handle(turn);
        } catch (const std::exception& e) {
            // A failing event is shown and then removed like a played one, so it cannot block the
            // queue.
            ShowError(Velmont::BtlEvtTypeName(type) + ": " + e.what());
            failed = true;
        }
        inTurn_ = false;
        // A Play call made during the handler overrides a cleared proceed, because what the
        // handler was waiting for is already over.
        const bool proceed = turn.proceed || resumeAsked_;

        // The handler only stored its start function; it runs here, once the turn is over and
        // inTurn_ is down. After a failure it is not run at all.
        if (turn.suspendStart && !failed) {
            suspended_ = true;
            const uint64_t mine = ++suspension_;
            auto resume = [this, mine, delay, type, proceed] {
                // The number ties the callback to its own suspension. A second call, or a late one
                // after another event has suspended, would otherwise remove an event that is not
                // its own.
                if (!suspended_ || suspension_ != mine) return;
                suspended_ = false;
                // Finishes the turn with the values copied earlier, then carries the chain on from
                // here, since the loop that suspended it has already returned.
                if (FinishTurn(delay, type, proceed, false)) PlayEvents();
                Paused();
            };
            try {
                turn.suspendStart(std::move(resume));
            } catch (const std::exception& e) {
                ShowError(Velmont::BtlEvtTypeName(type) + ": " + e.what());
                // Nothing will call back after a failed start, so the suspension is lifted and the
                // event finished here, as a failed one.
                suspended_ = false;
                if (FinishTurn(delay, type, proceed, true)) continue;
            }
            // The event is still at the front of the queue and the screen still locked; the resume
            // callback takes over both.
            return;
        }
        if (!FinishTurn(delay, type, proceed, failed)) return;
    }
}

// Returns true only when the next event should play at once. False means that the chain has
// stopped or that a timer will continue it.
bool EventPlayer::FinishTurn(float iDelay, BtlEvtType iType, bool iProceed, bool iFailed) {
    std::deque<BattleEvent>* events = Events();
    // The queue is fetched and checked again, because the handler ran in between and may have
    // changed it.
    if (events != nullptr && !events->empty()) events->pop_front();
    // A failed event does not shorten what follows.
    if (iFailed) screen.delayReduce = 0.0f;
    // Called after the removal, so a subclass sees the queue without the event just played.
    Played(iType);
    if (events == nullptr || events->empty() || !iProceed) {
        screen.ExecuteLock(false);
        return false;
    }
    // Only creations carry a reduction here. A delay of 0.5 with a reduction of 0.2 waits 0.3, and
    // a result of zero or less goes straight on.
    const float wait = iDelay - screen.delayReduce;
    if (wait > 0.0f) {
        scheduled_ = true;
        screen.Invoke(kNextEvent, wait, [this] {
            // Cleared before RunChain, which may set a new timer and raise the flag again. The
            // callback uses this object, so the player must still exist when the timer fires.
            scheduled_ = false;
            RunChain();
        });
        return false;
    }
    return true;
}

// The default plays just the shared events and ignores the result, so a type PlayShared does not
// know passes without effect but still takes its delay.
void EventPlayer::Handle(Turn& ioTurn) { PlayShared(ioTurn); }

void EventPlayer::Played(BtlEvtType) {}

void EventPlayer::Paused() {}

// Only notes the start function. PlayEvents calls it after the handler has returned and passes it
// the callback that ends the event.
void EventPlayer::Suspend(Turn& ioTurn, std::function<void(std::function<void()>)> iStart) {
    ioTurn.suspendStart = std::move(iStart);
}

void EventPlayer::ShowError(const std::string& iMessage) const {
    if (screen.ErrorInfo) screen.ErrorInfo->SetText(iMessage);
    Platform::Log::Error("event player: " + iMessage);
}

// Returns true for each type it knows, even when a missing view or panel leaves nothing to show.
// False is kept for unknown types, so that a caller can handle those itself.
bool EventPlayer::PlayShared(Turn& ioTurn) {
    const BattleEvent& event = ioTurn.event;
    ChessObj* view = ioTurn.source;
    switch (event.Type()) {
        case BtlEvtType::None:
        case BtlEvtType::CloseEftList:
        case BtlEvtType::BldObjRfh:
        // Nothing to draw for these, yet they count as handled, and FinishTurn still waits out
        // their delay.
        case BtlEvtType::SkillRefresh:
            return true;
        case BtlEvtType::BattleData:
            if (screen.DpsPanel) {
                Velmont::ChessGame::BaseEngine* engine = screen.GetBoardEngine();
                // A null battle engine is passed on too: the meter then clears itself and stays
                // empty.
                screen.DpsPanel->SetDpsChecker(engine != nullptr ? engine->BtlEngine() : nullptr);
            }
            return true;
        case BtlEvtType::DramaShow:
            PlayDramaShow(ioTurn);
            return true;
        case BtlEvtType::ScreenShake:
            PlayScreenShake(event);
            return true;
        case BtlEvtType::GameAnime:
            PlayGameAnime(event);
            return true;
        case BtlEvtType::GameAnimeOnChess:
            if (view != nullptr) {
                view->SetAnimeOnChess(event.GetString(0), event.GetString(1), event.GetString(2), event.GetBool(3));
            }
            return true;
        case BtlEvtType::MoveAnime:
            PlayMoveAnime(ioTurn);
            return true;
        case BtlEvtType::GameAudio:
            PlayGameAudio(event);
            return true;
        case BtlEvtType::UnlockTile:
            if (screen.Board) screen.Board->UnlockTile(event.GetInt(0), event.GetInt(1), event.GetInt(2));
            return true;
        case BtlEvtType::UnlockAudio:
            Cmn::CreateAudio(screen.AudioPanel.Get(), "UI/UnlockTiles", false, 0.0f, 1.0f);
            return true;
        case BtlEvtType::VictoryExp:
            PlayVictoryExp(event);
            return true;
        case BtlEvtType::Debug:
            // The engine's own failure: shown, and the replay goes on.
            if (screen.ErrorInfo) screen.ErrorInfo->SetText(event.GetString(0));
            return true;
        case BtlEvtType::CreateValue:
            PlayCreateValue(ioTurn);
            return true;
        case BtlEvtType::ConflateAudio:
            screen.ConflateAudio(event.Source(), event.GetInt(0));
            return true;
        case BtlEvtType::BonusInfo:
            PlayBonusInfo(ioTurn);
            return true;
        case BtlEvtType::MoveChess:
            PlayMoveChess(ioTurn);
            return true;
        case BtlEvtType::RemoveChess:
            PlayRemoveChess(ioTurn);
            return true;
        case BtlEvtType::CharaRankUp:
            if (view != nullptr) view->ChessRankUp(true);
            return true;
        case BtlEvtType::CharaAttack:
            // Needs both views, so an attack on a piece without a view is left out; the cure below
            // follows the same rule.
            if (view != nullptr && ioTurn.target != nullptr) view->ChessAttack(ioTurn.target);
            return true;
        case BtlEvtType::CharaCure:
            if (view != nullptr && ioTurn.target != nullptr) view->ChessCure(ioTurn.target);
            return true;
        case BtlEvtType::CharaStealth:
            if (view != nullptr) view->ChessStealth(event.GetBool(0));
            return true;
        case BtlEvtType::CharaShake:
            if (view != nullptr) view->SetChessShake();
            return true;
        case BtlEvtType::SkillName:
            PlaySkillName(ioTurn);
            return true;
        case BtlEvtType::Timing:
            if (view != nullptr) view->SetTimingAnime(event.GetString(0));
            return true;
        case BtlEvtType::ArmorRefresh:
            if (view != nullptr) view->ChessArmor(event.GetInt(0), event.GetInt(1));
            return true;
        case BtlEvtType::AtkRefresh:
            if (view != nullptr && view->Atk) view->Atk->SetText(std::to_string(event.GetInt(0)));
            return true;
        case BtlEvtType::HPRefresh:
            if (view != nullptr) {
                view->HPRefresh(event.GetInt(0), event.GetInt(1), event.GetInt(2), event.GetBool(3), false);
            }
            return true;
        case BtlEvtType::InfoRefresh:
            if (view != nullptr) {
                // The second value is optional in the event, and 0 stands in when only the flag
                // was sent.
                view->InfoRefresh(event.GetBool(0), event.ExtraCount() >= 2 ? event.GetInt(1) : 0);
            }
            return true;
        default:
            return false;
    }
}

void EventPlayer::PlayScreenShake(const BattleEvent& iEvent) const {
    if (!screen.Shaker) return;
    screen.Shaker->InitAnimator(0.0f, {iEvent.GetInt(0), iEvent.GetFloat(1), iEvent.GetFloat(2), iEvent.GetFloat(3)});
}

// False without a board or for a cell it does not have; oPosition is then left untouched, so
// callers must check the result before using it.
bool EventPlayer::TilePosition(int32_t iRow, int32_t iCol, Platform::Vec3& oPosition) const {
    if (!screen.Board || screen.Board->GetTile(iRow, iCol) == nullptr) return false;
    oPosition = screen.Board->GetTilePosition(iRow, iCol);
    return true;
}

void EventPlayer::PlayGameAnime(const BattleEvent& iEvent) const {
    Platform::Vec3 position;
    const CheBase* piece = iEvent.Source();
    // The place comes from the most exact source there is: a cell given in the event, else the
    // source piece's cell, else the tile map itself. Extras 6 and 7 hold row and column, hence the
    // test for eight.
    if (iEvent.ExtraCount() >= 8) {
        // A cell off the board (a malformed event) shows nothing.
        if (!TilePosition(iEvent.GetInt(6), iEvent.GetInt(7), position)) return;
    } else if (piece != nullptr) {
        // The piece's own cell, with or without a view.
        if (!TilePosition(piece->rowIdx, piece->colIdx, position)) return;
    } else if (screen.Board && screen.Board->TileMap) {
        position = screen.Board->TileMap->GetRect().Position();
    } else {
        return;
    }
    Cmn::CreateAnime(screen.EffectsPanel.Get(), position, iEvent.GetString(0), iEvent.GetString(1), iEvent.GetBool(2),
                     iEvent.GetFloat(3), iEvent.GetBool(4), iEvent.GetFloat(5), 1.0f);
}

void EventPlayer::PlayMoveAnime(const Turn& iTurn) const {
    const BattleEvent& event = iTurn.event;
    const CheBase* from = event.Source();
    const CheBase* to = event.Target();
    if (from == nullptr || to == nullptr) return;
    Platform::Vec3 begin;
    Platform::Vec3 end;
    // Both ends are needed; if either piece stands off the board, the flight is left out.
    if (!TilePosition(from->rowIdx, from->colIdx, begin) || !TilePosition(to->rowIdx, to->colIdx, end)) return;
    // The callback gets a handle instead of a pointer, so a shaker destroyed during the flight
    // reads as null and is skipped.
    Platform::Handle<CanvasShaker> shaker = screen.Shaker;
    Cmn::CreateMoveAnime(
        screen.EffectsPanel.Get(), begin, end, event.GetString(0), event.GetString(1), event.GetString(2),
        event.GetFloat(3), event.GetFloat(4),
        [shaker] {
            if (CanvasShaker* live = shaker.Get()) live->SimpleShake();
        },
        event.GetBool(5), 1.0f);
}

void EventPlayer::PlayGameAudio(const BattleEvent& iEvent) const {
    Cmn::CreateAudio(screen.AudioPanel.Get(), iEvent.GetString(0), false, 0.0f, 1.0f);
}

void EventPlayer::PlayDramaShow(Turn& ioTurn) const {
    DramaCtrler* drama = screen.DramaShow.Get();
    const DramaConfig* scene = ioTurn.event.Get<const DramaConfig*>(0);
    // With no dialogue panel nothing would call the chain back: it goes on.
    if (drama == nullptr || scene == nullptr) return;
    // Stops the chain after this event until the scene's end starts it again. A scene that ends
    // inside InitDrama is covered by resumeAsked_.
    ioTurn.proceed = false;
    drama->GetGameObject()->SetActive(true);
    // The scene may outlast the screen; through the handle its end callback then does nothing.
    Platform::Handle<UIBaseEngine> self(&screen);
    drama->InitDrama(*scene, [self] {
        if (UIBaseEngine* live = self.Get()) live->DramaShowEnd();
    });
}

void EventPlayer::PlayVictoryExp(const BattleEvent& iEvent) const {
    const uint32_t exp = iEvent.GetUInt(0);
    // Runs before the card is looked up, so the experience is booked even on a screen without one.
    const bool levelled = GameParameter::Instance().GetUserExp(exp);
    if (UserInfoCtrler* card = screen.PlayerInfo.Get()) {
        card->RefreshExp(ClampToInt(exp));
        if (levelled) card->RefreshLv(true);
    }
}

void EventPlayer::PlayCreateValue(const Turn& iTurn) const {
    ChessObj* view = iTurn.source;
    if (view == nullptr || !view->Values) return;
    const int32_t damage = iTurn.event.GetInt(0);
    // The event's source is the piece the number appears on; its target is the attacker and serves
    // as the key of the number.
    CheBase* attacker = iTurn.event.Target();
    Platform::GameObject* values = view->Values.Get();
    for (int i = 0; i < values->ChildCount(); ++i) {
        ValueObj* number = values->GetChild(i)->GetComponent<ValueObj>();
        // One number per attacker: a second hit from the same piece refreshes its number, while
        // another attacker gets one of its own.
        if (number != nullptr && number->ValueSource() == attacker) {
            number->RefreshObj(damage);
            return;
        }
    }
    Platform::GameObject* copy = Platform::Instantiate(view->ValueObj, values);
    if (copy == nullptr) return;
    if (ValueObj* number = copy->GetComponent<ValueObj>()) number->InitObj(damage, attacker);
}

void EventPlayer::PlayBonusInfo(const Turn& iTurn) const {
    ChessObj* view = iTurn.source;
    if (view == nullptr || !view->ChessInfo) return;
    const BattleEvent& event = iTurn.event;
    ChessInfoCtrler& info = *view->ChessInfo;
    // The number of extras tells the kinds apart: none is a rank-up, one a resource amount, two or
    // more the attack and hit points of a character.
    switch (event.ExtraCount()) {
        case 0:
            info.SetRankUp();
            return;
        case 1: {
            const Velmont::ChessGame::CheRsrc* rsrc = event.Source()->AsRsrc();
            // A source that is no resource gives None, which SetExtraValue shows in the Iron
            // colour.
            const Velmont::RsrcType kind = rsrc != nullptr ? rsrc->Cfg().Type() : Velmont::RsrcType::None;
            info.SetExtraValue(false, 0, 0, event.GetInt(0), kind);
            return;
        }
        default:
            info.SetExtraValue(true, event.GetInt(0), event.GetInt(1), 0, Velmont::RsrcType::None);
            return;
    }
}

void EventPlayer::PlayMoveChess(const Turn& iTurn) const {
    ChessObj* view = iTurn.source;
    if (view == nullptr) return;
    const BattleEvent& event = iTurn.event;
    Platform::Vec3 position;
    if (!TilePosition(event.GetInt(0), event.GetInt(1), position)) return;
    // A true third extra puts the view on the cell at once. Otherwise the view gets its goal and
    // joins movingChesses, so the position is not changed here.
    if (event.GetBool(2)) {
        view->GetRect().SetPosition(position);
    } else {
        view->SetMoveParas(position);
        screen.movingChesses.emplace_back(view);
    }
}

void EventPlayer::PlayRemoveChess(const Turn& iTurn) const {
    ChessObj* view = iTurn.source;
    if (view == nullptr) return;
    // Only the first view of the piece, the one GetChess found.
    auto it = std::find_if(screen.chesses.begin(), screen.chesses.end(),
                           [view](const Platform::Handle<ChessObj>& iView) { return iView == view; });
    if (it != screen.chesses.end()) screen.chesses.erase(it);
    // Comes after the view has left the screen's list, so the list no longer holds it while it is
    // being taken down.
    view->OnDestroyChess();
}

void EventPlayer::PlaySkillName(const Turn& iTurn) const {
    ChessObj* view = iTurn.source;
    if (view == nullptr) return;
    const CheBase* boss = iTurn.event.Source();
    Platform::Vec3 position;
    if (!TilePosition(boss->rowIdx, boss->colIdx, position)) return;
    // The label hangs under EffectsPanel2 and not under the view, and takes its place from the
    // cell, so it does not move along with the piece.
    Platform::GameObject* label = Platform::Instantiate(view->SkillName, screen.EffectsPanel2.Get());
    if (label == nullptr) return;
    label->SetActive(true);
    if (Platform::Text* text = label->GetComponentInChildren<Platform::Text>(true)) {
        text->SetText(iTurn.event.GetString(0));
    }
    label->GetRect().SetPosition(position);
    Platform::Destroy(label, kSkillNameLife);
}

// Creates the view and plays the creation sound, which is heard even if no view results. The
// spoken line needs iVoice and a character of rank 4 or 5.
ChessObj* EventPlayer::CreateChessView(const BattleEvent& iEvent, const char* iSound, bool iVoice) const {
    CheBase* piece = iEvent.Source();
    ChessObj* view = screen.CreateNewChess(piece, iEvent.Extras());
    Cmn::CreateAudio(screen.AudioPanel.Get(), iSound, false, 0.0f, 1.0f);
    const Velmont::ChessGame::CheChara* chara = piece != nullptr ? piece->AsChara() : nullptr;
    if (iVoice && chara != nullptr && (chara->rank == 4 || chara->rank == 5)) {
        const int32_t id = chara->Cfg().ID();
        // The clip name is built from piece->id, so id 12 gives "Battle/Show12". The two
        // exceptions below test the configuration's ID instead and replace the whole name.
        std::string voice = "Battle/Show" + std::to_string(piece->id);
        if (id == 550) voice = "Battle/ShowBK";
        if (id == 551) voice = "Battle/ShowDG";
        Cmn::CreateAudio(screen.AudioPanel.Get(), voice, false, 0.0f, 1.0f);
    }
    return view;
}

void EventPlayer::ShowConflatePopups(const Turn& iTurn) const {
    ChessObj* view = iTurn.source;
    if (view == nullptr || !view->ChessInfo) return;
    const int32_t combo = iTurn.event.GetInt(0);
    const int32_t group = iTurn.event.GetInt(1);
    ChessInfoCtrler& info = *view->ChessInfo;
    // The counter starts at 2, for a combo of 1. A combo of 5 is shown as 6 and so takes the
    // second style, and 9 is shown as 10 and takes the third.
    if (combo >= 1) info.SetConflate(combo + 1);
    // Independent of the combo: a group of 4 opens its pop-up even at combo 0, and a group of 3
    // never does.
    if (group >= 4) {
        if (info.Complex) info.Complex->SetBool("Show", true);
        if (info.ComplexValue) {
            info.ComplexValue->SetText(std::to_string(group - Velmont::ChessGame::BaseEngine::ConnExtraCount));
        }
    }
}

void EventPlayer::ShowRestSteps(int32_t iSteps) const {
    Platform::SkeletonGraphic* counter = screen.RestSteps.Get();
    if (counter == nullptr) return;
    if (Platform::Text* text = counter->GetGameObject()->GetComponentInChildren<Platform::Text>(true)) {
        text->SetText(std::to_string(iSteps));
    }
    // Pose and tracks are reset first, so that the animation starts clean even if the previous
    // step's is still running.
    counter->SetToSetupPose();
    counter->ClearTracks();
    counter->SetAnimation(0, "dead", false);
}

void EventPlayer::ShowCountdown(int32_t iSteps) const {
    // Only the last five steps are counted down: 5 to 1 show a number, 6 and 0 do not.
    if (iSteps < 1 || iSteps > 5 || !screen.Board) return;
    Platform::GameObject* copy = Platform::Instantiate(screen.RestSetpAnime, screen.Board->GetGameObject());
    if (copy == nullptr) return;
    copy->SetActive(true);
    if (RestStepObj* countdown = copy->GetComponent<RestStepObj>()) countdown->InitAnimator(0.0f, {iSteps});
}

void EventPlayer::ShowStageBanner(bool iOperate) const {
    Platform::GameObject* parent = screen.GetGameObject();
    // Each call makes a new copy of the banner, which is placed among its siblings before it is
    // switched on. Without a "Top" child it keeps the place it was created in.
    Platform::GameObject* copy = Platform::Instantiate(screen.GameStage, parent);
    if (copy == nullptr) return;
    // A passing banner stays under the panels a player opens over the board (from "Top" on).
    if (Platform::GameObject* top = parent->Find("Top")) copy->SetSiblingIndex(top->SiblingIndex());
    copy->SetActive(true);
    if (StagePanelCtrler* banner = copy->GetComponent<StagePanelCtrler>()) banner->OnInitStagePanel(iOperate);
}

// A null text, or one without the animator, is skipped, so callers can pass an unbound text
// straight in.
void EventPlayer::PopText(Platform::Text* iText) {
    if (iText == nullptr) return;
    if (AnimatorGoBigger* pop = iText->GetComponent<AnimatorGoBigger>()) pop->InitAnimator(0.0f, {});
}
