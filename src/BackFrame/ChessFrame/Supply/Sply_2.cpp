#include "BackFrame/ChessFrame/Supply/Sply_2.h"

#include <optional>
#include <string>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/ResourceConfig.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// The lower ranks of one resource share the first two digits of their ids and end in the
// rank minus one: the copy of rank k of 130 is 13 followed by k - 1.
const ResourceConfig& RowOfRank(const CheRsrc& iSource, int32_t iRank) {
    const std::string digits = std::to_string(iSource.id).substr(0, 2) + std::to_string(iRank - 1);
    const std::optional<int32_t> id = CmnFuncForBack::ParseInt(digits);
    if (!id) {
        throw EngineError("supply 2: the copy of resource " + std::to_string(iSource.id) + " at rank " +
                          std::to_string(iRank) + " has no valid row id (\"" + digits + "\")");
    }
    return ResourceConfigMgr::Instance().Get(*id);
}

}  // namespace

void Sply_2::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    if (iTargets.size() < 2) {
        return;
    }
    CheRsrc* source = iTargets[0].Target() != nullptr ? iTargets[0].Target()->AsRsrc() : nullptr;
    const SplyTgtInfo& cell = iTargets[1];
    if (source == nullptr || cell.Target() != nullptr || !chessEngine->IsOnBoard(cell.RowIdx(), cell.ColIdx())) {
        return;
    }
    engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Sply2")});
    const int32_t rank = engine->RandomCalculate(1, SatAdd(source->rank, 1));
    const ResourceConfig& row = RowOfRank(*source, rank);
    chessEngine->CreateChe(cell.RowIdx(), cell.ColIdx(), ChessType::Rsrc, true, nullptr, &row, true);
}

}  // namespace Velmont::ChessGame
