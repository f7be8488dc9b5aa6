#pragma once

#include <cstdint>

namespace Velmont {

// How a character picks the target of its normal attacks. Table parameters hold these
// numbers, so any other value can occur and means no target.
enum class LockChara : int32_t {
    None = -1,
    RandomEnemy = 0,
    MostHPEnemy = 1,
    LeastHPEnemy = 2,
    MostAtkEnemy = 3,
    MostDisEnemy = 4,
    LeastDisEnemy = 5,
    LeastLvEnemy = 6,
    RandomInjuredEnemy = 50,
};

}  // namespace Velmont
