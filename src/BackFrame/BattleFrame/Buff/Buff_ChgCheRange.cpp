#include "BackFrame/BattleFrame/Buff/Buff_ChgCheRange.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/Common/BattleEvent.h"

namespace Velmont::ChessGame {

namespace {

// The supply whose bonus this takes back; the screen keys the piece's bonus icon by it.
constexpr int32_t RangeSupplyID = 3;

}  // namespace

bool Buff_ChgCheRange::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    if (iTarget == nullptr) {
        return false;
    }
    const int32_t change = BuffFrame::Para(*this, "Buff_ChgCheRange", 0);
    iTarget->ChangeRange(change);
    engine->AppendEvent(iTarget, nullptr, 0.0f, BtlEvtType::SupplyEffect, {EvInt(RangeSupplyID), EvInt(change)});
    return true;
}

}  // namespace Velmont::ChessGame
