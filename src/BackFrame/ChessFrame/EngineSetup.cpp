#include "BackFrame/ChessFrame/EngineSetup.h"

#include "PB/GameParameter.h"
#include "PB/UserManager.h"

namespace Velmont::ChessGame {

PlayerRecordLink PlayerRecordLink::GameState() {
    // The game state reads the save file when it is first used; an engine built by a test
    // with its own record must never cause that, so nothing is looked up here.
    return PlayerRecordLink{[]() -> proto::UserData& { return GameParameter::Instance().playerData; },
                            [] { UserManager::Instance().SaveUser(); }};
}

}  // namespace Velmont::ChessGame
