#include "BackFrame/ChessFrame/BldEffect/Effect_Alchemy.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/Common/NumberRules.h"
#include "BackFrame/Common/RsrcType.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;

void Effect_Alchemy::Execute(int32_t iRowIdx, int32_t iNewIdx) {
    // A move from the row or onto it pays; a move elsewhere does not.
    if (iRowIdx != building->rowIdx && iNewIdx != building->rowIdx) {
        return;
    }
    const int32_t fewest = Para(*this, 0);
    const int32_t most = Para(*this, 1);
    ChessEngine& chess = *chessEngine;
    // The first two story stages of a campaign have no iron to gain.
    std::vector<int32_t> stocks{chess.RsrcGold(), chess.RsrcWood()};
    if (chess.stageID % 100 >= 2 || chess.stageID >= 1000) {
        stocks.push_back(chess.RsrcIron());
    }
    size_t smallest = 0;
    for (size_t i = 1; i < stocks.size(); ++i) {
        if (stocks[i] < stocks[smallest]) {
            smallest = i;
        }
    }
    // A row whose fewest exceed its most by more than one is an inverted range: the draw throws.
    const int32_t amount = chess.RandomCalculate(fewest, SatAdd(most, 1));
    RsrcType kind = RsrcType::Gold;
    switch (smallest) {
        case 0: chess.SetRsrcGold(SatAdd(chess.RsrcGold(), amount)); break;
        case 1:
            kind = RsrcType::Wood;
            chess.SetRsrcWood(SatAdd(chess.RsrcWood(), amount));
            break;
        default:
            kind = RsrcType::Iron;
            chess.SetRsrcIron(SatAdd(chess.RsrcIron(), amount));
            break;
    }
    chess.AppendEvent(BtlEvtType::RsrcInfo, 0.0f,
                      {EvInt(building->rowIdx), EvInt(building->colIdx), EventValue(kind), EvInt(amount)});
}

void Effect_Alchemy::RankUp(CheBldng* iSource) {
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = SatAdd(Para(*this, 0), 1); break;
        case 3:
        case 4: Para(*this, 1) = SatAdd(Para(*this, 1), 1); break;
        case 5:
            Para(*this, 0) = SatAdd(Para(*this, 0), 1);
            Para(*this, 1) = SatAdd(Para(*this, 1), 1);
            break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
