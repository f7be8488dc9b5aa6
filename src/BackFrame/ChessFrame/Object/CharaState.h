#pragma once

#include <cstdint>

namespace Velmont {

// A character's life state. WaitingToDie: its hit points reached 0 in this tick; its death
// runs at the end of the tick, whatever heals it meanwhile.
enum class CharaState : int32_t {
    Alive = 0,
    Dead = 1,
    WaitingToDie = 2,
};

}  // namespace Velmont
