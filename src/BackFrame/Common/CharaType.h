#pragma once

#include <cstdint>

namespace Velmont {

// A character's class: one name per playable camp, camp 1 first. The last digit of a
// character id; enemy ids use digits outside the named values as well.
enum class CharaType : int32_t {
    Swordman_Wizard = 0,
    Guard_Priest = 1,
    Archer_Psychic = 2,
    Assassin_Alchemist = 3,
    Knight_Reaper = 4,
    Any = 99,
};

}  // namespace Velmont
