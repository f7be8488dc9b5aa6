#pragma once

#include <cstdint>

namespace Velmont {

// The kind of cell a supply asks the player to pick.
enum class SupplyTarget : int32_t {
    None = 0,
    Tile = 1,
    Empty = 2,
    Chess = 3,
    Chara = 4,
    Rsrc = 5,
    Building = 6,
    CharaLv2 = 10,
    CharaDiff = 11,
    ChessUnRanged = 12,
    EmptyAndSelf = 13,
    Self = 14,
    CharaNormal = 15,
};

}  // namespace Velmont
