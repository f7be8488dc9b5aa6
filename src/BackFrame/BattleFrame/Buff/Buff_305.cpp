/*
 * Pays a killer's rank into three resource stocks and reports the payment as an event, placed at
 * the killer's cell.
 */
#include "BackFrame/BattleFrame/Buff/Buff_305.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr int32_t AssassinType = 3;

}  // namespace

bool Buff_305::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* killer = BuffFrame::CharaOf(iTarget);
    // The loot goes to the stocks, which only the story and wild engine keeps.
    ChessEngine* chess = BuffFrame::Chess(*this);
    // All three conditions are checked before anything is shown or paid, so a kill in an engine
    // without stocks changes nothing.
    if (killer == nullptr || chess == nullptr || !BuffFrame::IsClass(*killer, proto::Cp_BloodyKnight, AssassinType)) {
        return false;
    }
    BuffFrame::Label(*this, killer, BuffFrame::LabelKill);
    // Rank 3 adds 3 to each stock, and the event then carries the row, the column, 3, 3, 3 and 0.
    // It reports the rank itself, not the difference in the stocks.
    const int32_t rank = BuffFrame::RankOf(*killer);
    chess->SetRsrcGold(SatAdd(chess->RsrcGold(), rank));
    chess->SetRsrcWood(SatAdd(chess->RsrcWood(), rank));
    chess->SetRsrcIron(SatAdd(chess->RsrcIron(), rank));
    chess->AppendEvent(BtlEvtType::RsrcInfo, 0.0f,
                       {EvInt(killer->rowIdx), EvInt(killer->colIdx), EvInt(rank), EvInt(rank), EvInt(rank), EvInt(0)});
    return true;
}

}  // namespace Velmont::ChessGame
