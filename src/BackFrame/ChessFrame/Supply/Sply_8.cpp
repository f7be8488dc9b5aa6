#include "BackFrame/ChessFrame/Supply/Sply_8.h"

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

void Sply_8::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    const int32_t fewest = Para(0, "the fewest steps added");
    const int32_t most = Para(1, "the most steps added");
    const int32_t priceRise = Para(2, "the price rise per use");
    engine->AppendEvent(BtlEvtType::GameAnime, 0.5f,
                        {EvStr("Battle/huanbingzhiji_SkeletonData"), EvStr("Skill/Sply8"), EvBool(false),
                         EvFloat(1.35f), EvBool(true), EvFloat(0.0f)});
    const int32_t stepsLeft = chessEngine->RestStep();
    // A row whose fewest steps exceed its most by more than one is an inverted range: the
    // draw throws, as every inverted draw does.
    const int32_t added = engine->RandomCalculate(fewest, SatAdd(most, 1));
    chessEngine->SetRestStep(SatAdd(stepsLeft, added));
    cost = SatAdd(cost, priceRise);
}

}  // namespace Velmont::ChessGame
