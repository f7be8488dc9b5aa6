#pragma once

#include <cstdint>

namespace Velmont::ChessGame {

// Which board engine a piece, an effect or the battle belongs to. Stored by the base engine
// at construction, so that pieces created while a subclass constructor runs already see
// the right engine (a virtual call would still reach the base there).
enum class EngineKind : int32_t {
    Base = 0,  // none of the three; engines built by tests
    Chess = 1,  // story and wild stages
    RPG = 2,
    Training = 3,
};

// The engine a stage id is played with: the training screen plays stage 1, the role-playing
// screen the stages from 10000, the story and wild screen all others.
constexpr EngineKind EngineKindFor(uint32_t iStageID) {
    if (iStageID == 1) return EngineKind::Training;
    return iStageID >= 10000 ? EngineKind::RPG : EngineKind::Chess;
}

}  // namespace Velmont::ChessGame
