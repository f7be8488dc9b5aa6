#include "BackFrame/ChessFrame/Supply/SupplyFactory.h"

namespace Velmont::ChessGame {

// The card classes come with the supply rules; until then no row makes a card.
std::unique_ptr<BaseSupply> MakeSupply(const SupplyConfig&, ChessEngine*) { return nullptr; }

}  // namespace Velmont::ChessGame
