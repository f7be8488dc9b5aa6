#pragma once

// What a board engine is given besides its GameInput: the draw source and the player
// record it reads and saves. The game passes nothing and gets the seeded generator and the
// game-state record; tests hand in scripted draws and a record of their own.

#include <functional>
#include <memory>

#include "BackFrame/ChessFrame/RandomSource.h"
#include "shared.pb.h"

namespace Velmont::ChessGame {

// The player record a stage reads (story scenes seen, the role-playing progress) and how
// it is saved at the end of a fight.
struct PlayerRecordLink {
    std::function<proto::UserData&()> Record;
    std::function<void()> Save;

    // GameParameter's record, saved with UserManager::SaveUser. Nothing is touched until
    // the engine first calls Record or Save.
    static PlayerRecordLink GameState();
};

struct EngineSetup {
    // Null: an MtRandomSource seeded with the input's rand_seed taken as a signed value.
    std::unique_ptr<RandomSource> Random;
    PlayerRecordLink Player = PlayerRecordLink::GameState();
};

}  // namespace Velmont::ChessGame
