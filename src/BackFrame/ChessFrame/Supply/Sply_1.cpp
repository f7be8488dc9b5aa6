#include "BackFrame/ChessFrame/Supply/Sply_1.h"

#include "BackFrame/ChessFrame/ChessEngine.h"

namespace Velmont::ChessGame {

void Sply_1::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    // A missing cell, a cell off the board or a taken cell: the use is spent and nothing more.
    if (iTargets.empty()) {
        return;
    }
    const SplyTgtInfo& cell = iTargets.front();
    if (cell.Target() != nullptr || !chessEngine->IsOnBoard(cell.RowIdx(), cell.ColIdx())) {
        return;
    }
    engine->AppendEvent(BtlEvtType::GameAnime, 0.2f,
                        {EvStr("Battle/qiangzhizhengzhao_SkeletonData"), EvStr("Skill/Sply1"), EvBool(false),
                         EvFloat(1.2f), EvBool(true), EvFloat(0.0f), EvInt(cell.RowIdx()), EvInt(cell.ColIdx())});
    // No row given: the engine draws the recruit from the stage's pool.
    chessEngine->CreateChe(cell.RowIdx(), cell.ColIdx(), ChessType::Chara, true, nullptr, nullptr, true);
}

}  // namespace Velmont::ChessGame
