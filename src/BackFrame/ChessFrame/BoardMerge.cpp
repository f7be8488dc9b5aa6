/*
 * Holds the steps of a merge on the board, meant to run in order. FindMergeStart decides whether a
 * piece merges, TakeGroup removes the group and sums it up in a GroupMerge, PickCharaMergeRow
 * chooses the new character's row, and PlaceMerged puts the new piece on the board. The Note
 * functions then queue what is shown about it. The engine's comboCount links successive merges:
 * each TakeGroup raises it, and the sizes of later bonuses depend on it.
 */
#include "BackFrame/ChessFrame/BoardMerge.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngineBoard.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// The gain over the plain row value: multiplier 1.5, row 10, group 14 and coefficient 1 give 21 -
// 10 = 11. A group weaker than the row counts as the row value.
int32_t ShownGain(double iMultiplier, int32_t iRowValue, int32_t iGroupValue, float iCoefficient) {
    const double gained = iMultiplier * static_cast<double>(std::max(iRowValue, iGroupValue)) -
                          static_cast<double>(iRowValue);
    return TruncSat(gained * static_cast<double>(iCoefficient));
}

}  // namespace

// Call it only from inside a catch block: it rethrows the current exception to read its text, and
// with none in flight the bare throw ends the program.
void ReportMoveFault(BaseEngine& ioEngine) {
    try {
        throw;
    } catch (const std::exception& e) {
        ioEngine.AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr(e.what())});
    } catch (...) {
        ioEngine.AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr("move failed with an unknown exception")});
    }
}

MergeOrigin FindMergeOrigin(CheBase* iChess, ChessType iType) {
    MergeOrigin origin;
    if (iType == ChessType::Rsrc) {
        origin.rsrc = iChess->AsRsrc();
        // A piece whose next id has no row is at its top, and clearing the pointer marks that no
        // merge can start from it.
        if (origin.rsrc != nullptr && !ResourceConfigMgr::Instance().Contains(origin.rsrc->cfg->NextID())) {
            origin.rsrc = nullptr;
        }
    } else if (iType == ChessType::Chara) {
        origin.chara = iChess->AsChara();
        if (origin.chara != nullptr && !CharaConfigMgr::Instance().Contains(origin.chara->cfg->NextID())) {
            origin.chara = nullptr;
        }
    }
    return origin;
}

std::optional<MergeStart> FindMergeStart(const BaseEngine& iEngine, CheBase* iChess, ChessType iType) {
    MergeStart start{FindMergeGroup(iEngine, iChess, iType), {}};
    // The size test comes first, so a group that is too small never reaches the config lookup.
    if (start.group.size() < static_cast<size_t>(BaseEngine::ConnExtraCount)) {
        return std::nullopt;
    }
    start.origin = FindMergeOrigin(iChess, iType);
    if (!start.origin.Merges()) {
        return std::nullopt;
    }
    return start;
}

GroupMerge TakeGroup(BaseEngine& ioEngine, const CheBase& iOrigin, const std::vector<CheBase*>& iGroup,
                     const std::function<void(const CheRsrc&)>& iOnRsrc) {
    GroupMerge merge;
    // The target cell is copied before the loop, which may remove the origin itself as a member of
    // the group.
    merge.row = iOrigin.rowIdx;
    merge.col = iOrigin.colIdx;
    merge.count = static_cast<int32_t>(iGroup.size());
    for (CheBase* member : iGroup) {
        if (const CheRsrc* rsrc = member->AsRsrc()) {
            if (iOnRsrc) {
                iOnRsrc(*rsrc);
            }
        } else if (const CheChara* chara = member->AsChara()) {
            merge.maxSpeed = std::max(merge.maxSpeed, chara->Speed());
            // Rank-3 members add up, so that a rank-4 character keeps what its parts had.
            if (chara->cfg->Rank() == 3) {
                // Rank-3 members with attack 10, 12 and 9 give 31; at other ranks the same three
                // give 12.
                merge.atk = SatAdd(merge.atk, chara->Atk());
                merge.hp = SatAdd(merge.hp, chara->HP());
            } else {
                merge.atk = std::max(merge.atk, chara->Atk());
                merge.hp = std::max(merge.hp, chara->HP());
            }
        }
        ioEngine.AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Chess/ChessMove")});
        ioEngine.AppendEvent(member, nullptr, 0.0f, BtlEvtType::MoveChess,
                             {EvInt(merge.row), EvInt(merge.col), EvBool(false)});
        // Removal comes last, after the member's values are read and its move event is queued.
        ioEngine.RemoveChess(member);
    }
    // Taken before the increment: a comboCount of 1 gives this merge combo 0 and the next one
    // combo 1.
    merge.combo = SatSub(ioEngine.comboCount, 1);
    ioEngine.comboCount = SatAdd(ioEngine.comboCount, 1);
    // If ConnExtraCount were 3, a group of 4 at combo 1 would have a bonus of 2.
    merge.bonus = SatSub(SatAdd(merge.count, merge.combo), BaseEngine::ConnExtraCount);
    merge.manyOrChained = SatAdd(merge.count, merge.combo) > BaseEngine::ConnExtraCount;
    return merge;
}

// Needs an origin whose next id exists, as FindMergeOrigin ensures, since that row is fetched
// without a test.
CharaMergeRow PickCharaMergeRow(BaseEngine& ioEngine, const CheChara& iOrigin, int32_t iBonus) {
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    int32_t nextID = iOrigin.cfg->NextID();
    int32_t exponent = iBonus;
    CharaMergeRow result;
    if (iOrigin.cfg->Rank() == 1) {
        // A rank-1 merge turns its bonus into the skip chance instead, so its multiplier is the
        // value to the power 0, which is 1.
        exponent = 0;
        // The skip roll is made for every rank-1 merge; a skip past the top rank is not taken.
        const bool skip = ioEngine.RateCal(SatMul(BaseEngine::twoLevelAddValue, iBonus));
        const int32_t afterNext = charas.Get(nextID).NextID();
        if (skip && charas.Contains(afterNext)) {
            nextID = afterNext;
            result.skipped = true;
        }
    }
    result.row = &charas.Get(nextID);
    result.multiplier = std::pow(static_cast<double>(BaseEngine::CharaMultiValue), exponent);
    return result;
}

void PlaceMerged(BaseEngine& ioEngine, CheBase* iMerged, const GroupMerge& iMerge) {
    // Queued ahead of AddChess, so the sound precedes whatever events the placing adds.
    ioEngine.AppendEvent(iMerged, nullptr, 0.0f, BtlEvtType::ConflateAudio, {EvInt(iMerge.combo)});
    ioEngine.AddChess(iMerged, true, true);
}

void NoteChain(BaseEngine& ioEngine, CheBase* iMerged, const GroupMerge& iMerge) {
    if (iMerge.manyOrChained) {
        ioEngine.AppendEvent(iMerged, nullptr, 0.5f, BtlEvtType::ConflateInfo,
                             {EvInt(iMerge.combo), EvInt(iMerge.count)});
    }
}

void NoteRsrcMerge(BaseEngine& ioEngine, CheBase* iMerged, const GroupMerge& iMerge) {
    NoteChain(ioEngine, iMerged, iMerge);
    // The chain note is already queued here, so the bonus follows it.
    if (iMerge.bonus > 0) {
        ioEngine.AppendEvent(iMerged, nullptr, 0.5f, BtlEvtType::BonusInfo, {EvInt(iMerge.bonus)});
    }
}

void NoteCharaGain(BaseEngine& ioEngine, CheBase* iMerged, const CharaMergeRow& iRow, const GroupMerge& iMerge,
                   float iAtkCoefficient, float iHPCoefficient) {
    const int32_t gainedAtk = ShownGain(iRow.multiplier, iRow.row->Atk(), iMerge.atk, iAtkCoefficient);
    const int32_t gainedHP = ShownGain(iRow.multiplier, iRow.row->HP(), iMerge.hp, iHPCoefficient);
    // Both gains must be positive: at multiplier 1 with a group no stronger than the row, both are
    // 0 and nothing is shown.
    if (gainedAtk > 0 && gainedHP > 0) {
        ioEngine.AppendEvent(iMerged, nullptr, 0.5f, BtlEvtType::BonusInfo, {EvInt(gainedAtk), EvInt(gainedHP)});
    }
}

void NoteCharaMerge(BaseEngine& ioEngine, CheBase* iMerged, const CharaMergeRow& iRow, const GroupMerge& iMerge,
                    float iAtkCoefficient, float iHPCoefficient) {
    if (iRow.skipped) {
        // This BonusInfo has no values, unlike the one for resources with one and the one for
        // character gains with two.
        ioEngine.AppendEvent(iMerged, nullptr, 0.5f, BtlEvtType::BonusInfo);
    }
    NoteChain(ioEngine, iMerged, iMerge);
    NoteCharaGain(ioEngine, iMerged, iRow, iMerge, iAtkCoefficient, iHPCoefficient);
}

}  // namespace Velmont::ChessGame
