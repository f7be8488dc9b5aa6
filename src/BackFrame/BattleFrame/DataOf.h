#pragma once

#include <cstdint>

namespace Velmont {

// Which counter of a statistics record a value adds to.
enum class DataOf : int32_t {
    Damage = 0,
    Cure = 1,
    Armor = 2,
};

}  // namespace Velmont
