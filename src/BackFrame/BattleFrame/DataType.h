#pragma once

#include <cstdint>

namespace Velmont {

// What a statistics record counts for: a character line, a buff or a boss skill.
enum class DataType : int32_t {
    Chara = 0,
    Buff = 1,
    Skill = 2,
};

}  // namespace Velmont
