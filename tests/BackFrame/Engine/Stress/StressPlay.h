#pragma once

// Random play of whole stages on the shipped tables: a mix of the commands the screens send
// and commands no screen would send (cells off the board, pieces that cannot move, unknown
// ids, unpaid cards, fights and recalls at the wrong time, anything after the result), with
// the engine's invariants and every new event checked after each command. A command the
// engine must refuse has to leave its state, its draws and its events untouched; a command
// a screen sends has to be carried out, without a Debug event.
//
// Each game is also kept as a replay (ReplayTest::Replay): its input, its starting record
// and the replay command of each command sent, so that a game with a fault can be played
// again by the replay runner, and its log read, without the random play around it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/EngineKind.h"
#include "BackFrame/Common/BtlEvtType.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "shared.pb.h"

namespace StressTest {

// One game to play: the engine, its input and the player record it reads and saves.
struct StressGame {
    std::string name;
    uint32_t seed = 0;
    Velmont::ChessGame::EngineKind kind = Velmont::ChessGame::EngineKind::Chess;
    proto::GameInput input;
    proto::UserData record;
};

// A story stage as the main menu starts it; some seeds add stage modifiers, and some play
// with the stage's first scenes already seen.
StressGame StoryGame(uint32_t iStageID, proto::StageDegree iDegree, uint32_t iSeed);
// A wild stage with a roster drawn from the seed: one to three rank-1 characters and up to
// seven buildings.
StressGame WildGame(uint32_t iStageID, uint32_t iSeed);
// A role-playing stage with the avatar, its camp and the player's progress drawn from the
// seed; the record's stage is the stage played. Some seeds fight automatically.
StressGame RpgGame(uint32_t iStageID, uint32_t iSeed);
StressGame TrainingGame(uint32_t iSeed);

struct StressOutcome {
    // Each names the game, the seed and the command; empty when the game was clean. A game
    // stops at the first command with a fault.
    std::vector<std::string> faults;
    // "#index [legal|illegal] command" lines, the set-up first.
    std::vector<std::string> commands;
    // The stage came to its final result.
    bool ended = false;
    // Random play used up its commands and fights were sent to end the stage.
    bool capReached = false;
    bool won = false;
    int battles = 0;
    int recalls = 0;
    int legalCommands = 0;
    int illegalCommands = 0;
    size_t events = 0;

    // The game as a replay, up to the command with the fault or to the end. A command the
    // replay runner cannot send (no screen of the engine sends it) is left out when it left
    // no trace and ends the replay otherwise; one that threw as it had to is left out, as a
    // replay stops at an exception.
    ReplayTest::Replay replay;
    // The replay holds every command that counts, up to the fault or the end.
    bool replayWhole = true;
    // The event types the set-up appended, then those of each of the replay's commands.
    std::vector<std::vector<Velmont::BtlEvtType>> replayEvents;
    // The index in commands of each of the replay's commands.
    std::vector<size_t> replayFrom;
    // What the replay leaves out, writes in another form, or where it stops short.
    std::vector<std::string> replayNotes;

    std::string Transcript() const;
    // The text of the replay file: the faults and notes as comments on top. The file's
    // commands end before the first one the file format cannot write, with a note.
    std::string ReplayText() const;
};

// Commands of random play before the stage is ended by fights (or, in training, by moves
// that seek merges).
constexpr int kStressMaxCommands = 600;

StressOutcome PlayStress(const StressGame& iGame, int iMaxCommands = kStressMaxCommands);

}  // namespace StressTest
