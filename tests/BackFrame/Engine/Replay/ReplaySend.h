#pragma once

// Replay commands sent straight to an engine, as the play screens call it, with nothing
// logged: what the replay runner and the whole-stage benchmark share.

#include <cstdint>
#include <memory>
#include <string>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/EngineKind.h"
#include "BackFrame/ChessFrame/EngineSetup.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "shared.pb.h"

namespace ReplayTest {

// "Chess", "RPG", "Training" or "Base".
std::string EngineName(Velmont::ChessGame::EngineKind iKind);

// The engine EngineKindFor names for the input's stage; an exception of its set-up passes on.
std::unique_ptr<Velmont::ChessGame::BaseEngine> NewEngine(const proto::GameInput& iInput,
                                                          Velmont::ChessGame::EngineSetup iSetup);

// Sends one command to the engine; false only for a move the engine refused. A command the
// engine's screen cannot send (a building in the role-playing stage) is a ReplayError,
// thrown before anything reaches the engine; an exception of the engine passes on.
bool SendCommand(Velmont::ChessGame::BaseEngine& ioEngine, const Command& iCommand);

}  // namespace ReplayTest
