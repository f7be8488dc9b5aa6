#include "BackFrame/ChessFrame/BldEffect/BldEffectFactory.h"

namespace Velmont::ChessGame {

// The effect classes come with the building rules; until then no building has an effect.
std::unique_ptr<BaseBldEffect> MakeBldEffect(int32_t, CheBldng*, ChessEngine*, std::vector<int32_t>) {
    return nullptr;
}

}  // namespace Velmont::ChessGame
