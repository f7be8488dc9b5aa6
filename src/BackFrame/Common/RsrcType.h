#pragma once

#include <cstdint>

namespace Velmont {

// The kind of a resource piece: the hundreds digit of its id.
enum class RsrcType : int32_t {
    None = 0,
    Gold = 1,
    Wood = 2,
    Iron = 3,
};

}  // namespace Velmont
