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

}  // namespace Velmont::ChessGame
