/*
 * Carries out a player's move and what follows from it: the piece moves or swaps, connected
 * matches merge, a new piece appears and one step is spent. MoveChess drives this and hands each
 * moved piece to CheckConnection. New pieces pass through CreateChe and AddChess, which can call
 * CheckConnection again, so one move may set off a chain of merges. FurnaceCheck and RandomResult
 * are engine state shared with the building effects run along the way. The step is spent last,
 * because SetRestStep runs the whole battle inside the call when the count reaches 0.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/BoardMerge.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// A rank-1 character merge chooses its row from a class preference only this often.
constexpr int32_t ClassPreferenceRoll = 70;

bool OnBoard(const BaseEngine& iEngine, const proto::Position& iPos) {
    // The unsigned values are compared before the cast, so 4294967295 is refused here and never
    // turns into -1. A negative rowCount is raised to 0, since as unsigned it would become a huge
    // limit.
    return iPos.row_idx() < static_cast<uint32_t>(std::max(iEngine.rowCount, 0)) &&
           iPos.col_idx() < static_cast<uint32_t>(std::max(iEngine.colCount, 0)) &&
           iEngine.IsOnBoard(static_cast<int32_t>(iPos.row_idx()), static_cast<int32_t>(iPos.col_idx()));
}

// Whether neighbour n joins the group of m in a merge check of iType.
bool Matches(ChessEngine& ioEngine, CheBase* iMember, CheBase* iNeighbour, ChessType iType) {
    switch (iType) {
        case ChessType::Chara:
            return iMember->AsChara() != nullptr && iNeighbour->AsChara() != nullptr && iNeighbour->id == iMember->id;
        case ChessType::Rsrc: {
            const CheRsrc* member = iMember->AsRsrc();
            const CheRsrc* neighbour = iNeighbour->AsRsrc();
            if (member == nullptr || neighbour == nullptr) {
                return false;
            }
            // A furnace on the member's row may let every kind of equal rank merge.
            if (!ioEngine.FurnaceCheck) {
                // Runs again for each compared pair until the flag is set. From then on the flag
                // holds for the rest of the search, also for members on other rows.
                ioEngine.ExecuteBuilding(201, member->rowIdx, -1);
            }
            // With the flag set, a rank 2 gold and a rank 2 wood join; without it both need the
            // same id.
            return ioEngine.FurnaceCheck ? neighbour->cfg->Rank() == member->cfg->Rank()
                                         : neighbour->id == member->id;
        }
        default:
            return false;
    }
}

// A pool row drawn again and again until iWanted accepts it. When no row of the pool would
// ever be accepted the first draw stands, so the loop always ends.
template <class Row, class Wanted>
const Row* RedrawUntil(ChessEngine& ioEngine, const std::vector<const Row*>& iPool, const Row* iFirst,
                       bool iFirstCounts, Wanted iWanted) {
    // Also covers an empty pool, which hands iFirst straight back. The scan draws no random
    // number.
    if (std::none_of(iPool.begin(), iPool.end(), [&](const Row* row) { return iWanted(*row); })) {
        return iFirst;
    }
    const Row* row = iFirst;
    // With iFirstCounts false the first draw is thrown away even if it fits, so at least one more
    // draw follows.
    bool accepted = iFirstCounts && iWanted(*row);
    while (!accepted) {
        row = iPool.at(static_cast<size_t>(ioEngine.RandomCalculate(0, static_cast<int32_t>(iPool.size()))));
        accepted = iWanted(*row);
    }
    return row;
}

}  // namespace

// Returns true only when the step was taken. A refused command and an exception both give false,
// but after an exception the changes made before it remain on the board.
bool ChessEngine::MoveChess(const proto::ChessInput& iInput) {
    // After the result the survivors of a lost battle stand on the board and no step is
    // left: nothing may move until a recall.
    if (stageOver) {
        return false;
    }
    comboCount = 1;
    const proto::Position& oldPos = iInput.old_pos();
    const proto::Position& newPos = iInput.new_pos();
    // A position off the board is a command that cannot be made, not an error.
    if (!OnBoard(*this, oldPos) || !OnBoard(*this, newPos)) {
        return false;
    }
    const int32_t oldRow = static_cast<int32_t>(oldPos.row_idx());
    const int32_t oldCol = static_cast<int32_t>(oldPos.col_idx());
    const int32_t newRow = static_cast<int32_t>(newPos.row_idx());
    const int32_t newCol = static_cast<int32_t>(newPos.col_idx());
    CheBase* piece = GetChess(oldRow, oldCol);
    if (piece == nullptr) {
        return false;
    }
    CheBase* other = GetChess(newRow, newCol);
    try {
        // Distance is counted along rows and columns, not diagonally: from (2,3) to (4,2) is 2 + 1
        // = 3, so a piece with a FinalRange of 2 is refused.
        const int32_t distance = std::abs(newRow - oldRow) + std::abs(newCol - oldCol);
        if (piece->FinalRange() < distance) {
            return false;
        }
        // A piece whose own range is 0 cannot be pushed away by a swap. The plain range counts
        // here, not FinalRange.
        if (other != nullptr && other->range == 0) {
            return false;
        }
        // Distance 0 passes the range test, so without this check a piece dropped on its own cell
        // would cost a step and bring a new piece.
        if (newRow == oldRow && newCol == oldCol) {
            return false;
        }
        AppendEvent(BtlEvtType::Achieve_Move, 0.0f, {EvInt(distance)});
        if (other != nullptr) {
            // After a swap both cells are still occupied, so -1, -1 stands where the move to an
            // empty cell names the cell it leaves.
            MoveChessOnly(piece, newRow, newCol, -1, -1, true);
            MoveChessOnly(other, oldRow, oldCol, -1, -1, false);
        } else {
            MoveChessOnly(piece, newRow, newCol, oldRow, oldCol, true);
        }
        const auto mergeCheck = [this](CheBase* iPiece) {
            if (iPiece->AsChara() != nullptr) {
                CheckConnection(iPiece, ChessType::Chara);
            } else if (iPiece->AsRsrc() != nullptr) {
                CheckConnection(iPiece, ChessType::Rsrc);
            }
        };
        // The moved piece goes first and so has first claim on neighbours that both pieces could
        // merge with.
        mergeCheck(piece);
        // The first merge may have consumed the swapped piece.
        if (other != nullptr && GetChess(oldRow, oldCol) == other) {
            mergeCheck(other);
        }
        // The roll is 1 to 100. With a PerfectMoveRate of 30, rolls 31 to 100 bring a random piece
        // and 1 to 30 one modelled on the moved piece. That piece may have been merged away by now
        // but is still read, so it must stay allocated.
        if (PerfectMoveRate < RandomCalculate(1, 101)) {
            CreateRandomChe();
        } else {
            CreateCheByChe(piece);
        }
        btlEngine->BuffTrigger(piece->MoveSelf, piece);
        ExecuteBuilding(103, -1, -1);
        ExecuteBuilding(104, -1, -1);
        ExecuteBuilding(202, oldRow, newRow);
        // The loop walks a copy, so a supply that changes supplyEffects while it runs cannot
        // invalidate the iteration.
        const std::vector<BaseSupply*> supplies = supplyEffects;
        for (BaseSupply* supply : supplies) {
            supply->ExecuteCoolDown(-2);
        }
        // Merges and building effects must be done by now: if restStep falls from 1 to 0, the wave
        // arrives and fights inside this call. Throughout that battle moveStep still holds the
        // count before this move.
        SetRestStep(SatSub(restStep, 1));
        moveStep = SatAdd(moveStep, 1);
        CheckDrama(ShowTiming::StepCount, {DramaValue(moveStep)});
        return true;
    } catch (...) {
        ReportMoveFault(*this);
    }
    return false;
}

// Grows a group outward from iChess, one ring of neighbours at a time, then replaces a large
// enough group with one piece of a further row and adds an extra piece to the board.
void ChessEngine::CheckConnection(CheBase* iChess, ChessType iType) {
    if (iChess == nullptr) {
        throw EngineError("CheckConnection: no piece (stage " + std::to_string(stageID) + ")");
    }
    // Cleared for each search, or a furnace found by an earlier one would loosen the matching
    // here.
    FurnaceCheck = false;
    std::vector<CheBase*> group{iChess};
    std::vector<CheBase*> frontier{iChess};
    while (!frontier.empty()) {
        const std::vector<CheBase*> current = std::move(frontier);
        // A moved-from vector has an unspecified content, so it is emptied before the next ring is
        // collected.
        frontier.clear();
        for (CheBase* member : current) {
            for (CheBase* neighbour : GetChesses(member->rowIdx, member->colIdx, 1, false, true)) {
                // Without the search in group, two matching neighbours would add each other
                // forever. Matches comes first, so its building effect also runs for pieces
                // already in the group.
                if (!Matches(*this, member, neighbour, iType) ||
                    std::find(group.begin(), group.end(), neighbour) != group.end()) {
                    continue;
                }
                group.push_back(neighbour);
                frontier.push_back(neighbour);
            }
        }
    }
    // The count includes iChess itself: with ConnExtraCount at 3, a piece and two matches merge,
    // while a pair stays.
    if (group.size() < static_cast<size_t>(ConnExtraCount)) {
        return;
    }
    // Settled before TakeGroup touches the board, so a group whose origin cannot merge stays where
    // it is.
    const MergeOrigin origin = FindMergeOrigin(iChess, iType);
    if (!origin.Merges()) {
        return;
    }

    int32_t gold = 0, wood = 0, iron = 0;
    const GroupMerge merge = TakeGroup(*this, *iChess, group, [&](const CheRsrc& iRsrc) {
        switch (iRsrc.cfg->Type()) {
            case RsrcType::Gold:
                gold = SatAdd(gold, iRsrc.cfg->Rank());
                break;
            case RsrcType::Wood:
                wood = SatAdd(wood, iRsrc.cfg->Rank());
                break;
            case RsrcType::Iron:
                iron = SatAdd(iron, iRsrc.cfg->Rank());
                break;
            default:
                break;
        }
    });

    if (origin.rsrc != nullptr) {
        // The bonus is added once for each kind present. Two golds and a wood of rank 2 with a
        // bonus of 1 give 4 + 1 = 5 gold and 2 + 1 = 3 wood; iron gets nothing, not even the
        // bonus.
        const int32_t bonus = merge.bonus;
        if (gold > 0) {
            SetRsrcGold(SatAdd(rsrcGold, SatAdd(bonus, gold)));
        }
        if (wood > 0) {
            SetRsrcWood(SatAdd(rsrcWood, SatAdd(bonus, wood)));
        }
        if (iron > 0) {
            SetRsrcIron(SatAdd(rsrcIron, SatAdd(bonus, iron)));
        }
        AppendEvent(BtlEvtType::RsrcInfo, 0.0f,
                    {EvInt(merge.row), EvInt(merge.col), EvInt(gold), EvInt(wood), EvInt(iron), EvInt(bonus)});
        AppendEvent(BtlEvtType::Achieve_Rsrc, 0.0f);
        // The origin alone decides the new row, so in a group of mixed kinds the others count only
        // towards the income.
        const ResourceConfig& nextRow = ResourceConfigMgr::Instance().Get(origin.rsrc->cfg->NextID());
        CheRsrc* merged = NewPiece<CheRsrc>(nextRow, merge.row, merge.col, this);
        PlaceMerged(*this, merged, merge);
        NoteRsrcMerge(*this, merged, merge);
        CheckDrama(ShowTiming::RsrcConflate, {DramaValue(merged->cfg->Type())});
    } else {
        const CharaMergeRow next = PickCharaMergeRow(*this, *origin.chara, merge.bonus);
        AppendEvent(BtlEvtType::Achieve_Chara, 0.0f);
        CheChara* merged = NewPiece<CheChara>(*next.row, merge.row, merge.col, next.multiplier, merge.atk, merge.hp,
                                              merge.maxSpeed, this);
        PlaceMerged(*this, merged, merge);
        NoteCharaMerge(*this, merged, next, merge);
        CheckDrama(ShowTiming::CharaConflate);
    }

    // This piece comes on top of the one MoveChess adds. Its placement checks connections again,
    // so a further merge runs to its end, buildings included, before the buildings below run for
    // this one.
    if (PerfectConnRate < RandomCalculate(1, 101)) {
        CreateRandomChe();
    } else {
        CreateCheByChe(iChess);
    }
    ExecuteBuilding(102, -1, -1);
    ExecuteBuilding(203, -1, -1);
    ExecuteBuilding(204, -1, -1);
}

void ChessEngine::CreateRandomChe() {
    const std::optional<Cell> cell = GetRandomEmpty();
    if (!cell) {
        return;
    }
    const auto [row, col] = *cell;
    // Kept in a member because the building effects below run between the roll and the creation;
    // CreateChe gets whatever value it holds after them.
    RandomResult = RandomCalculate(1, 101) <= charaRate ? ChessType::Chara : ChessType::Rsrc;
    ExecuteBuilding(100, row, col);
    ExecuteBuilding(200, row, col);
    CreateChe(row, col, RandomResult, true, nullptr, nullptr, true);
}

// Gives nullptr for an occupied or locked tile or an unhandled type, and throws on an empty pool.
// With iCheckConnection the returned piece may already have been merged away, so callers must not
// assume it still stands on its cell.
CheBase* ChessEngine::CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                                const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) {
    const ChessTile& tile = GetTile(iRowIdx, iColIdx);
    if (tile.Chess != nullptr || tile.locked) {
        return nullptr;
    }
    CheBase* piece = nullptr;
    switch (iType) {
        case ChessType::Chara: {
            // A row given by the caller is used as it is: the class preference and the rank-up
            // apply only to drawn rows.
            const CharaConfig* cfg = iChara;
            if (cfg == nullptr) {
                if (charaPool.empty()) {
                    throw EngineError("the character pool of stage " + std::to_string(stageID) + " is empty");
                }
                const int32_t roll = RandomCalculate(1, 101);
                const CharaType preferred = effectExecutor->FirstCharaType();
                cfg = charaPool.at(
                    static_cast<size_t>(RandomCalculate(0, static_cast<int32_t>(charaPool.size()))));
                // The other 30 rolls keep the plain draw, which can still hit the preferred class.
                // If half the pool is of that class, it comes up in about 70 + 15 = 85 of 100
                // cases.
                if (roll <= ClassPreferenceRoll && preferred != CharaType::Any) {
                    cfg = RedrawUntil(*this, charaPool, cfg, true,
                                      [preferred](const CharaConfig& row) { return row.Type() == preferred; });
                }
                if (RateCal(CheCharaLvRate)) {
                    cfg = &CharaConfigMgr::Instance().GetRankUp(*cfg);
                }
            }
            piece = NewPiece<CheChara>(*cfg, iRowIdx, iColIdx, 1.0, 0, 0, 0, this);
            break;
        }
        case ChessType::Rsrc:
        case ChessType::RsrcGold:
        case ChessType::RsrcWood:
        case ChessType::RsrcIron: {
            const ResourceConfig* cfg = iRsrc;
            if (cfg == nullptr) {
                if (resourcePool.empty()) {
                    throw EngineError("the resource pool of stage " + std::to_string(stageID) + " is empty");
                }
                cfg = resourcePool.at(
                    static_cast<size_t>(RandomCalculate(0, static_cast<int32_t>(resourcePool.size()))));
                if (iType != ChessType::Rsrc) {
                    // Relies on the three typed ChessType values lying exactly 9 above their
                    // RsrcType counterparts; renumbering either enum breaks this.
                    RsrcType wanted = static_cast<RsrcType>(static_cast<int32_t>(iType) - 9);
                    const auto ofType = [&](RsrcType iKind) {
                        return std::any_of(resourcePool.begin(), resourcePool.end(),
                                           [&](const ResourceConfig* row) { return row->Type() == iKind; });
                    };
                    // If the pool lacks the wanted kind, the scarcer of gold and wood is taken: 5
                    // gold and 3 wood give wood, a tie gives gold. If that is missing too,
                    // RedrawUntil keeps the first draw.
                    if (!ofType(wanted)) {
                        wanted = rsrcGold > rsrcWood ? RsrcType::Wood : RsrcType::Gold;
                    }
                    cfg = RedrawUntil(*this, resourcePool, cfg, false,
                                      [wanted](const ResourceConfig& row) { return row.Type() == wanted; });
                }
            }
            // Unlike the character's rank-up, this chance also applies to a row given by the
            // caller.
            if (RateCal(CheRsrcLvRate)) {
                cfg = &ResourceConfigMgr::Instance().GetRank2(*cfg);
            }
            piece = NewPiece<CheRsrc>(*cfg, iRowIdx, iColIdx, this);
            break;
        }
        default:
            return nullptr;
    }
    AddChess(piece, iCheckConnection, isPlayer);
    return piece;
}

// The new piece is built from the row that SourceID names, not from the source's current row. A
// full board or a null source adds nothing.
void ChessEngine::CreateCheByChe(CheBase* iSource) {
    const std::optional<Cell> cell = GetRandomEmpty();
    if (!cell || iSource == nullptr) {
        return;
    }
    if (const CheChara* chara = iSource->AsChara()) {
        const CharaConfig& row = CharaConfigMgr::Instance().Get(chara->cfg->SourceID());
        CreateChe((*cell)[0], (*cell)[1], ChessType::Chara, true, &row, nullptr, true);
    } else if (const CheRsrc* rsrc = iSource->AsRsrc()) {
        const ResourceConfig& row = ResourceConfigMgr::Instance().Get(rsrc->cfg->SourceID());
        CreateChe((*cell)[0], (*cell)[1], ChessType::Rsrc, true, nullptr, &row, true);
    }
}

// Neither this method nor AddChess tests whether the cell is free, so the caller must pass an
// empty one. Only an enemy chief gets values scaled by the npc coefficients; a player's gets
// zeros.
CheChief* ChessEngine::CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer) {
    int32_t atk = 0, hp = 0, spd = 0;
    if (!isPlayer) {
        atk = TruncMul(npcAtkCoe, iCfg.Atk());
        hp = TruncMul(npcHPCoe, iCfg.HP());
        spd = TruncMul(npcSpdCoe, iCfg.Spd());
    }
    CheChief* chief = NewPiece<CheChief>(iCfg, iRowIdx, iColIdx, atk, hp, spd, this);
    AddChess(chief, false, isPlayer);
    return chief;
}

void ChessEngine::AddChess(CheBase* iChe, bool iCheckConnection, bool isPlayer) {
    if (iChe == nullptr) {
        throw EngineError("AddChess: no piece to place (stage " + std::to_string(stageID) + ")");
    }
    // Checked before the tile is written, so a throw leaves the board and the lists unchanged.
    // Characters need the battle engine for their battle cry below.
    if (iChe->AsChara() != nullptr && btlEngine == nullptr) {
        throw EngineError("AddChess: stage " + std::to_string(stageID) + " has no battle engine yet");
    }
    // The tile must hold the piece before CheckConnection runs, as the merge search works from the
    // board.
    GetTile(iChe->rowIdx, iChe->colIdx).Chess = iChe;
    // A character that is not the player's joins nextRound, the same list that holds the announced
    // wave.
    if (CheChara* chara = iChe->AsChara()) {
        (isPlayer ? allCharas : nextRound).push_back(chara);
        // Sent before the battle cry, so it carries the attack and health from before that effect.
        AppendEvent(chara, nullptr, 0.5f, BtlEvtType::CreateChess,
                    {EvBool(CheckContain(chara, true)), EvInt(chara->Atk()), EvInt(chara->HP())});
        if (btlEngine->CheckBattleCry(chara)) {
            btlEngine->BuffTrigger(btlEngine->BattleCry, chara);
        }
        if (iCheckConnection) {
            // Comes last because the merge may take this very piece off the board again.
            CheckConnection(chara, ChessType::Chara);
        }
    } else if (CheRsrc* rsrc = iChe->AsRsrc()) {
        allRsrcs.push_back(rsrc);
        AppendEvent(rsrc, nullptr, 0.5f, BtlEvtType::CreateChess, {EvBool(true)});
        if (iCheckConnection) {
            CheckConnection(rsrc, ChessType::Rsrc);
        }
    } else {
        // Such a piece is known only through its tile; neither allCharas nor allRsrcs lists it.
        AppendEvent(iChe, nullptr, 0.5f, BtlEvtType::CreateChess, {EvBool(true)});
    }
}

void ChessEngine::RemoveChess(CheBase* iChe) {
    // A piece that no longer stands on its own cell has left the board already.
    if (iChe == nullptr || !CheckChess(iChe)) {
        return;
    }
    TakeOffBoard(iChe);
    // Sent only after an actual removal, so a piece that has already left adds no second event.
    AppendEvent(iChe, nullptr, 0.0f, BtlEvtType::RemoveChess);
}

// Rolls the same rank 2 chance as CreateChe, then leaves the placing and the result to the base
// engine.
bool ChessEngine::CreateRsrcCheApart(const ResourceConfig& iCfg) {
    const ResourceConfig& cfg = RateCal(CheRsrcLvRate) ? ResourceConfigMgr::Instance().GetRank2(iCfg) : iCfg;
    return BaseEngine::CreateRsrcCheApart(cfg);
}

}  // namespace Velmont::ChessGame
