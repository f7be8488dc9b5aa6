#include "BackFrame/ChessFrame/Supply/Sply_6.h"

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

void Sply_6::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    if (iTargets.empty()) {
        return;
    }
    // Any cell will do, empty or not, even off the board: the square is clipped to it.
    const SplyTgtInfo& centre = iTargets.front();
    const int32_t half = (cfg->EffectRange() - 1) / 2;
    chessEngine->CollectAll(SatSub(centre.RowIdx(), half), SatAdd(centre.RowIdx(), half), SatSub(centre.ColIdx(), half),
                            SatAdd(centre.ColIdx(), half));
}

}  // namespace Velmont::ChessGame
