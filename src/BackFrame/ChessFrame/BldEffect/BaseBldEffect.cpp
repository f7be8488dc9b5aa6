/*
 * Stores the owner and the engine twice, in the shared base and again with their own types, and
 * gives both hooks empty bodies, so a derived effect overrides only what it needs.
 */
#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"

#include <utility>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"

namespace Velmont::ChessGame {

BaseBldEffect::BaseBldEffect(CheBldng* iOwner, ChessEngine* iEngine, std::vector<int32_t> iParas)
    : BaseEffect(iOwner, std::move(iParas), iEngine), building(iOwner), chessEngine(iEngine) {}

void BaseBldEffect::Execute(int32_t, int32_t) {}

void BaseBldEffect::RankUp(CheBldng*) {}

}  // namespace Velmont::ChessGame
