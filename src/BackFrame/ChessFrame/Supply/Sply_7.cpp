/*
 * Empties the largest stock into the smallest at a loss, then raises the loss in the card's own
 * parameters. Execute picks both stocks by index from one snapshot and ExecuteEffect turns an
 * index back into a stock, so the two must keep the same order.
 */
#include "BackFrame/ChessFrame/Supply/Sply_7.h"

#include <algorithm>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

namespace {

// The kept share never drops below a tenth.
constexpr int32_t MaxLossPercent = 90;

}  // namespace

void Sply_7::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    const int32_t loss = Para(0, "the loss in percent");
    const int32_t lossGrowth = Para(1, "the loss added per use");
    engine->AppendEvent(BtlEvtType::GameAnime, 0.5f,
                        {EvStr("Battle/shichangtiaojie_SkeletonData"), EvStr("Skill/Sply7"), EvBool(false),
                         EvFloat(1.35f), EvBool(true), EvFloat(0.0f)});

    // The first two story stages of a campaign have no iron to trade.
    std::vector<int32_t> stocks{chessEngine->RsrcGold(), chessEngine->RsrcWood()};
    // Stage 101 leaves 1 and trades two stocks, stage 102 trades all three.
    if (engine->stageID % 100 >= 2 || engine->stageID >= 1000) {
        stocks.push_back(chessEngine->RsrcIron());
    }
    size_t smallest = 0;
    size_t largest = 0;
    // Strict comparisons keep the earlier index on a tie.
    for (size_t i = 1; i < stocks.size(); ++i) {
        if (stocks[i] < stocks[smallest]) {
            smallest = i;
        }
        if (stocks[i] > stocks[largest]) {
            largest = i;
        }
    }
    const int32_t amount = stocks[largest];
    ExecuteEffect(static_cast<int32_t>(largest), SatNeg(amount));
    // A loss of 25 gives 0.75, so 40 taken adds 30.
    const float kept = static_cast<float>(loss) / -100.0f + 1.0f;
    ExecuteEffect(static_cast<int32_t>(smallest), TruncSat(kept * static_cast<float>(amount)));
    // Written last, so this use pays the old loss: 25 with a growth of 10 makes the next one 35.
    paras.at(0) = std::min(MaxLossPercent, SatAdd(loss, lossGrowth));
}

void Sply_7::ExecuteEffect(int32_t index, int32_t iValue) {
    switch (index) {
        case 0: chessEngine->SetRsrcGold(SatAdd(chessEngine->RsrcGold(), iValue)); break;
        case 1: chessEngine->SetRsrcWood(SatAdd(chessEngine->RsrcWood(), iValue)); break;
        case 2: chessEngine->SetRsrcIron(SatAdd(chessEngine->RsrcIron(), iValue)); break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
