#include "BackFrame/ChessFrame/Supply/Sply_3.h"

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

namespace {

// Buff 3 undoes a range change after the piece's own next move.
constexpr int32_t RangeUndoBuffID = 3;

}  // namespace

void Sply_3::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    if (iTargets.empty()) {
        return;
    }
    const int32_t bonus = Para(0, "the range bonus");
    CheBase* target = iTargets.front().Target();
    CheBase* piece = target != nullptr && target->AsBldng() == nullptr ? target : nullptr;
    if (piece != nullptr) {
        piece->ChangeRange(bonus);
    }
    engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Sply3")});
    engine->AppendEvent(piece, nullptr, 0.0f, BtlEvtType::SupplyEffect, {EvInt(cfg->ID()), EvInt(bonus)});
    // On an empty cell the buff joins no list and never acts.
    CreateBuff(piece, RangeUndoBuffID, BuffTiming::AfMoveSelf, 1, -1, {SatNeg(bonus)});
}

}  // namespace Velmont::ChessGame
