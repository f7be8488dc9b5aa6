#pragma once

// Plays a replay: builds the engine the play screens would build for the input, hands it
// a player record of its own (saves are counted and logged, nothing reaches the disk),
// sends the commands in order and writes the events as text lines, one per event:
//
//   <type> <delay> [src <piece>] [tgt <piece>] [<extra>, <extra>, ...]
//
// A piece is named by its first appearance in the log (p1, p2, ...) with its kind, row id
// and cell, "@slot<row>" for a building and "(off)" when it does not stand on its cell.
// Pieces, cells of pieces and the live lists and board that events point at are shown as
// they are when the command that appended the event has ended, as a screen that replays
// the events after the command sees them. A run of equal lines is one line ending in
// "(<n> times)". Each command's block starts with "== <n>: <command>" (a move's with
// "-> moved" or "-> refused" after it); saves follow its events as "-- saved: <the record
// in one line>", and an exception of the engine ends the log with "!! threw: <message>".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/EngineKind.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "BackFrame/Engine/Replay/ReplaySend.h"
#include "shared.pb.h"

namespace ReplayTest {

class ReplayRun {
public:
    // Builds the engine from the replay's input and record (a copy of each) and logs the
    // set-up. An exception of the engine ends the run.
    explicit ReplayRun(const Replay& iReplay);
    // The engine's record link points at this object.
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;
    ~ReplayRun();

    // Sends one command and logs its events. A command the engine's screen cannot send
    // (a building in the role-playing stage) is a ReplayError naming iWhere; an exception
    // of the engine is logged and ends the run.
    void Send(const Command& iCommand, const std::string& iWhere);

    // An exception of the engine ended the run; further commands are refused.
    bool Stopped() const { return stopped_; }
    Velmont::ChessGame::EngineKind Kind() const { return kind_; }
    // Throws ReplayError when the set-up failed.
    Velmont::ChessGame::BaseEngine& Engine() const;
    const std::vector<std::string>& Log() const { return log_; }
    size_t CommandCount() const { return sent_.size(); }
    int Saves() const { return saves_; }
    const proto::UserData& Record() const { return record_; }
    // The input, the record as given and the commands sent so far: the game as a replay.
    Replay Played() const;

private:
    // Appends the command to those sent and its header to the log.
    void Logged(const Command& iCommand);
    void TakeEvents();
    std::string PieceText(const Velmont::ChessGame::CheBase* iPiece);
    std::string ValueText(const Velmont::EventValue& iValue);

    proto::GameInput input_;
    std::optional<proto::UserData> given_;
    proto::UserData record_;
    Velmont::ChessGame::EngineKind kind_;
    int saves_ = 0;
    std::vector<std::string> pendingSaves_;
    std::unique_ptr<Velmont::ChessGame::BaseEngine> engine_;
    std::vector<Command> sent_;
    std::vector<std::string> log_;
    size_t logged_ = 0;
    // The last event line, how often it came in a row and where the log holds it.
    std::string repeated_;
    int repeats_ = 0;
    size_t repeatAt_ = 0;
    bool stopped_ = false;
    std::map<const Velmont::ChessGame::CheBase*, int> names_;
};

// The log of the whole replay, each command sent in turn; stops where the run stops.
std::vector<std::string> RunReplay(const Replay& iReplay);

}  // namespace ReplayTest
