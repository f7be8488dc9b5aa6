/*
 * Splits skills into two kinds with fixed int32_t values.
 */
#pragma once

#include <cstdint>

namespace Velmont {

enum class SkillType : int32_t {
    Active = 0,
    Passive = 1,
};

}  // namespace Velmont
