#pragma once

#include <cstdint>

namespace Velmont {

// The kind of piece to create or to merge. The three resource kinds are the RsrcType value
// plus 9; Bldng is never passed to a creation or a merge.
enum class ChessType : int32_t {
    Chara = 0,
    Rsrc = 1,
    Bldng = 2,
    RsrcGold = 10,
    RsrcWood = 11,
    RsrcIron = 12,
};

}  // namespace Velmont
