#pragma once

#include <cstdint>

namespace Velmont {

// The property a change applies to. Table parameters name properties by these numbers;
// a value without a rule changes nothing.
enum class PropertyType : int32_t {
    None = 0,
    Atk = 1,
    MaxHP = 2,
    Speed = 3,
    Armor = 4,
    SklRate = 5,
    PSklCnt = 6,
    CureAll = 10,
    LockWay = 11,
    Stealth = 12,
    StealthHold = 13,
};

}  // namespace Velmont
