#pragma once

#include <cstdint>

namespace Velmont {

// How a button answers a press and its release (BtnBaseCtrler::ExecuteReaction).
enum class BtnReactionType : int32_t {
    None = 0,
    ChangeImg = 1,
    AvtiveImg = 2,
    Effect = 3,
    Scale = 4,
    Vertical = 5,
    Horizontal = 6,
    Rotate = 7,
    ChgImgAndColor = 8,
};

}  // namespace Velmont
