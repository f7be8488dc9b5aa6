#pragma once

// Replays a board engine's event list on a play screen: one event at a time, each after the
// wait its predecessor asks for, with the board locked while the chain runs. A screen owns one
// player and drives it from its EventAnalysis; it extends the player by overriding Handle for
// the event types it plays its own way and hands every other type to PlayShared, which plays the
// types the three play screens show alike.
//
// The chain: the first event is played and removed, then the next one follows after
// (its delay - delayReduce) seconds through the screen's delayed call "EventAnalysis", or in the
// same call when that is not positive (a loop, not a recursion). A run of piece creations waits
// 0.05 s less after each creation, never less than 0.05 s; any other event ends the run. A
// handler may halt the chain (a story scene: the board unlocks and the rest waits for the next
// EventAnalysis) or suspend it (an asynchronous step that resumes it when done). A handler that
// throws has its message shown in ErrorInfo; the failed event is dropped and the chain goes on,
// so the board never stays locked.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "BackFrame/Common/BattleEvent.h"
#include "Platform/Core/Math.h"

namespace Platform {
class Text;
}

class ChessObj;
class UIBaseEngine;

class EventPlayer {
public:
    // The name of the screen's delayed call that plays the next event.
    static constexpr const char* kNextEvent = "EventAnalysis";
    // The shortest wait after a piece creation, and how much each creation in a row takes off.
    static constexpr float kCreateStep = 0.05f;

    explicit EventPlayer(UIBaseEngine& iScreen);
    virtual ~EventPlayer();
    EventPlayer(const EventPlayer&) = delete;
    EventPlayer& operator=(const EventPlayer&) = delete;

    // Plays the next event and arranges for the one after. A call while the chain is under way
    // (its next event scheduled, a suspension running, or from inside a handler) starts no second
    // chain: the running one plays whatever the engine appended.
    void Play();
    // The next event is scheduled, or a handler's suspension is running.
    bool Busy() const { return scheduled_ || suspended_; }
    bool Suspended() const { return suspended_; }

    // What one event's handler works on.
    struct Turn {
        explicit Turn(const Velmont::BattleEvent& iEvent) : event(iEvent) {}
        const Velmont::BattleEvent& event;
        // The views of the event's source and target pieces; null without one.
        ChessObj* source = nullptr;
        ChessObj* target = nullptr;
        // False: the chain halts after this event, with the board unlocked.
        bool proceed = true;
        // Set by Suspend: the event stays at the head of the list until the resume runs.
        std::function<void(std::function<void()>)> suspendStart;
    };

protected:
    // Plays one event. The default plays the shared types and ignores the others (their delay
    // still paces the chain).
    virtual void Handle(Turn& ioTurn);
    // Called after an event has been removed from the list.
    virtual void Played(Velmont::BtlEvtType iType);
    // Called each time the chain stops for now (its next event scheduled, halted, suspended or
    // the list empty): what the events of this step changed can be written out once.
    virtual void Paused();
    // The shared types: true when iTurn's type is one of them.
    bool PlayShared(Turn& ioTurn);

    // Suspends the chain after the running handler: iStart gets the resume callback, which
    // removes the event and goes on with the chain (once; later calls do nothing).
    static void Suspend(Turn& ioTurn, std::function<void(std::function<void()>)> iStart);
    // Shows a failure in ErrorInfo and the log.
    void ShowError(const std::string& iMessage) const;

    // Handlers of the shared types, also for screens that play a type partly their own way.
    void PlayScreenShake(const Velmont::BattleEvent& iEvent) const;
    void PlayGameAnime(const Velmont::BattleEvent& iEvent) const;
    void PlayMoveAnime(const Turn& iTurn) const;
    void PlayGameAudio(const Velmont::BattleEvent& iEvent) const;
    void PlayDramaShow(Turn& ioTurn) const;
    void PlayVictoryExp(const Velmont::BattleEvent& iEvent) const;
    void PlayCreateValue(const Turn& iTurn) const;
    void PlayBonusInfo(const Turn& iTurn) const;
    void PlayMoveChess(const Turn& iTurn) const;
    void PlayRemoveChess(const Turn& iTurn) const;
    void PlaySkillName(const Turn& iTurn) const;
    // A new view and its creation sound under AudioPanel; with iVoice, a rank 4 or 5 character
    // also says its name.
    ChessObj* CreateChessView(const Velmont::BattleEvent& iEvent, const char* iSound, bool iVoice) const;
    // The merge pop-ups over the new piece (combo and group size).
    void ShowConflatePopups(const Turn& iTurn) const;
    // The step counter's text and its "dead" animation.
    void ShowRestSteps(int32_t iSteps) const;
    // The step countdown over the board for 1 to 5 steps.
    void ShowCountdown(int32_t iSteps) const;
    // The phase banner under the screen.
    void ShowStageBanner(bool iOperate) const;
    // A text's pop (its AnimatorGoBigger).
    static void PopText(Platform::Text* iText);
    // World position of a cell's tile; false off the board.
    bool TilePosition(int32_t iRow, int32_t iCol, Platform::Vec3& oPosition) const;

    UIBaseEngine& screen;

private:
    void RunChain();
    void PlayEvents();
    // Removes the played event and decides what follows: true when the next event plays now.
    bool FinishTurn(float iDelay, Velmont::BtlEvtType iType, bool iProceed, bool iFailed);
    std::deque<Velmont::BattleEvent>* Events() const;

    // Inside a handler: a Play from there only asks the chain to go on after a halt.
    bool inTurn_ = false;
    bool resumeAsked_ = false;
    bool scheduled_ = false;
    bool suspended_ = false;
    // Each suspension's resume works once, and not after a newer one started.
    uint64_t suspension_ = 0;
};
