#pragma once

#include <cstdint>

namespace Velmont {

// When an engine checks whether a story scene is due.
enum class ShowTiming : int32_t {
    BeforeBegin = 0,
    GameBegin = 1,
    GameEnd = 2,
    BattleBegin = 3,
    BattleEnd = 4,
    StepCount = 10,
    CharaConflate = 11,
    RsrcConflate = 12,
};

}  // namespace Velmont
