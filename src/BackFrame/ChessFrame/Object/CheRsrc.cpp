/*
 * Moves a resource piece up or down the ranks by pointing it at another table row and copying that
 * row's values into the piece, then announces the new state.
 */
#include "BackFrame/ChessFrame/Object/CheRsrc.h"

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "Config/ResourceConfig.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

void FollowRow(CheRsrc& ioRsrc, const ResourceConfig& iRow) {
    // Only the address is kept, so the row must outlive the piece.
    ioRsrc.cfg = &iRow;
    ioRsrc.id = iRow.ID();
    ioRsrc.name = iRow.Name();
    ioRsrc.des = iRow.Des();
    ioRsrc.range = iRow.Range();
    ioRsrc.rank = iRow.Rank();
}

}  // namespace

CheRsrc::CheRsrc(const ResourceConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, BaseEngine* iEngine)
    : CheBase(iCfg.ID(), iCfg.Name(), iCfg.Des(), iCfg.Rank(), iCfg.Range(), iRowIdx, iColIdx, iEngine), cfg(&iCfg) {}

void CheRsrc::RankUp() {
    const ResourceConfig& next = ResourceConfigMgr::Instance().Get(cfg->NextID());
    // Appended while the piece still holds its old row; the new values come with InfoRefresh.
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::CharaRankUp);
    FollowRow(*this, next);
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::InfoRefresh, {EvBool(true)});
}

void CheRsrc::RankDown() {
    // At rank 1 the id below no longer belongs to this resource kind.
    if (rank < 2) {
        return;
    }
    // The ranks of one resource kind have consecutive ids.
    FollowRow(*this, ResourceConfigMgr::Instance().Get(id - 1));
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::InfoRefresh, {EvBool(true)});
}

}  // namespace Velmont::ChessGame
