/*
 * Examines a board engine from outside in two ways. InvariantFaults runs the board, list and stock
 * checks in turn, and each appends sentences to one shared vector, so a single call can report
 * several broken rules. TakeFingerprint instead flattens the state into an ordered list of
 * labelled numbers, and FingerprintChange walks two such lists side by side to name what moved.
 * Pieces are identified by address throughout, so two fingerprints are comparable when both come
 * from the same engine object in one run.
 */
#include "BackFrame/Engine/Stress/EngineInvariants.h"

#include <algorithm>
#include <set>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "Config/SupplyConfig.h"

namespace StressTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

std::string Cell(int32_t iRow, int32_t iCol) { return "(" + std::to_string(iRow) + "," + std::to_string(iCol) + ")"; }

// Dereferences the piece, so callers test for null first. The cell printed is the one the piece
// claims, which may differ from the one it was found on.
std::string Name(const CheBase* iPiece) {
    return "piece " + std::to_string(iPiece->id) + " at " + Cell(iPiece->rowIdx, iPiece->colIdx);
}

// Counts by address in a linear scan. List and item types are deduced separately so that a pointer
// to const can be sought in a list of pointers to non-const.
template <class List, class T>
size_t CountOf(const List& iList, const T* iItem) {
    return static_cast<size_t>(std::count(iList.begin(), iList.end(), iItem));
}

// The value is widened to 64 bits so that one function serves every signed counter; zero passes.
void CheckNotNegative(std::vector<std::string>& ioFaults, const std::string& iWhat, int64_t iValue) {
    if (iValue < 0) {
        ioFaults.push_back(iWhat + " is negative: " + std::to_string(iValue));
    }
}

// The cells: each names itself, a piece stands only on an unlocked cell, on one cell only,
// names that cell, belongs to a list of its kind, and is alive if it is a character.
void CheckBoard(const BaseEngine& iEngine, std::vector<std::string>& ioFaults) {
    // Must come first: the loops below index the rows up to rowCount, so with 4 rows and a
    // rowCount of 5 they would read past the end.
    if (iEngine.chessBoard.size() != static_cast<size_t>(iEngine.rowCount)) {
        ioFaults.push_back("the board has " + std::to_string(iEngine.chessBoard.size()) + " rows, not " +
                           std::to_string(iEngine.rowCount));
        return;
    }
    // Kept across all rows, so that a piece on (0,1) and again on (2,3) is recognised at the
    // second cell.
    std::set<const CheBase*> seen;
    for (int32_t r = 0; r < iEngine.rowCount; ++r) {
        const auto& row = iEngine.chessBoard[static_cast<size_t>(r)];
        // The same guard for the columns. It gives up on the rest of the board, but
        // InvariantFaults still goes on to the lists.
        if (row.size() != static_cast<size_t>(iEngine.colCount)) {
            ioFaults.push_back("board row " + std::to_string(r) + " has " + std::to_string(row.size()) + " cells");
            return;
        }
        for (int32_t c = 0; c < iEngine.colCount; ++c) {
            const ChessTile& tile = row[static_cast<size_t>(c)];
            // One message covers three tests. If it prints the same coordinates twice, as in "cell
            // (1,2) names (1,2)", the engine pointer is what differs.
            if (tile.rowIdx != r || tile.colIdx != c || tile.engine != &iEngine) {
                ioFaults.push_back("cell " + Cell(r, c) + " names " + Cell(tile.rowIdx, tile.colIdx) +
                                   " or another engine");
            }
            const CheBase* piece = tile.Chess;
            if (piece == nullptr) {
                continue;
            }
            // Holds both the claimed and the real position: a piece 7 that claims (1,2) but stands
            // on (1,3) reads "piece 7 at (1,2) on cell (1,3)".
            const std::string where = Name(piece) + " on cell " + Cell(r, c);
            if (tile.locked) {
                ioFaults.push_back(where + ": the cell is locked");
            }
            if (piece->rowIdx != r || piece->colIdx != c) {
                ioFaults.push_back(where + ": the piece names another cell");
            }
            // insert reports false when the address is already in the set. Such a piece also fails
            // the coordinate test on at least one of its cells, since it can name just one.
            if (!seen.insert(piece).second) {
                ioFaults.push_back(where + ": the piece stands on two cells");
            }
            if (piece->engine != &iEngine) {
                ioFaults.push_back(where + ": the piece belongs to another engine");
            }
            if (const CheChara* chara = piece->AsChara()) {
                if (chara->state != CharaState::Alive) {
                    ioFaults.push_back(where + ": a dead character is on the board");
                }
                // The sum must be exactly 1: 0 means that neither side owns the character, 2 that
                // it is on both sides or twice on one. The message gives the two counts apart so
                // that these cases can be told from each other.
                if (CountOf(iEngine.allCharas, chara) + CountOf(iEngine.nextRound, chara) != 1) {
                    ioFaults.push_back(where + ": the character is in " +
                                       std::to_string(CountOf(iEngine.allCharas, chara)) + " player and " +
                                       std::to_string(CountOf(iEngine.nextRound, chara)) + " enemy lists");
                }
            } else if (const CheRsrc* rsrc = piece->AsRsrc()) {
                if (CountOf(iEngine.allRsrcs, rsrc) != 1) {
                    ioFaults.push_back(where + ": the resource is in " +
                                       std::to_string(CountOf(iEngine.allRsrcs, rsrc)) + " resource lists");
                }
            } else {
                ioFaults.push_back(where + ": neither a character nor a resource stands on a cell");
            }
        }
    }
}

// Whether the piece is the one on the cell it names.
bool StandsOnItsCell(const BaseEngine& iEngine, const CheBase* iPiece) {
    // The order matters: IsOnBoard shields GetTile from coordinates outside the board, so a piece
    // that names such a cell yields false instead of a bad lookup.
    return iEngine.IsOnBoard(iPiece->rowIdx, iPiece->colIdx) &&
           iEngine.GetTile(iPiece->rowIdx, iPiece->colIdx).Chess == iPiece;
}

// The lists: no duplicates, no piece on both sides, nothing dead in a side, the player's
// living characters and resources on their cells, and the battle's sides the very lists.
void CheckLists(const BaseEngine& iEngine, std::vector<std::string>& ioFaults) {
    // Compares the addresses of the lists, not their contents: a copy with equal contents would
    // drift away at the first piece added or removed. An engine without a battle engine skips the
    // test.
    if (iEngine.btlEngine != nullptr &&
        (&iEngine.btlEngine->Player() != &iEngine.allCharas || &iEngine.btlEngine->NPC() != &iEngine.nextRound)) {
        ioFaults.push_back("the battle's sides are not the engine's lists");
    }
    // Applies the same rules to both sides; iOnBoard adds the demand that the living stand on
    // their cells. A character listed twice is reported at each occurrence, so it gives two lines.
    const auto checkSide = [&](const std::vector<CheChara*>& iSide, const std::string& iName, bool iOnBoard) {
        for (const CheChara* chara : iSide) {
            if (chara == nullptr) {
                ioFaults.push_back(iName + " holds a null piece");
                // The tests that follow dereference the piece, so a null entry ends here and the
                // scan moves on to the next.
                continue;
            }
            if (CountOf(iSide, chara) != 1) {
                ioFaults.push_back(iName + " holds " + Name(chara) + " " + std::to_string(CountOf(iSide, chara)) +
                                   " times");
            }
            if (chara->state != CharaState::Alive) {
                ioFaults.push_back(iName + " holds the dead " + Name(chara));
            }
            // The state is tested again so that a dead character, already reported just above,
            // does not add a second line about its cell.
            if (iOnBoard && chara->state == CharaState::Alive && !StandsOnItsCell(iEngine, chara)) {
                ioFaults.push_back(iName + " holds the living " + Name(chara) + ", which is not on its cell");
            }
        }
    };
    // The player's characters always stand; an enemy waits off the board until its wave
    // arrives, and a cell that holds it is checked with the board.
    checkSide(iEngine.allCharas, "the player's side", true);
    checkSide(iEngine.nextRound, "the enemy side", false);
    // Finds a shared character even when it stands on no cell, where the count in CheckBoard would
    // not see it. Null entries were reported by checkSide but are still in the list, hence the
    // test.
    for (const CheChara* chara : iEngine.allCharas) {
        if (chara != nullptr && CountOf(iEngine.nextRound, chara) != 0) {
            ioFaults.push_back(Name(chara) + " is on both sides");
        }
    }
    for (const CheRsrc* rsrc : iEngine.allRsrcs) {
        if (rsrc == nullptr) {
            ioFaults.push_back("the resource list holds a null piece");
        } else if (CountOf(iEngine.allRsrcs, rsrc) != 1 || !StandsOnItsCell(iEngine, rsrc)) {
            // A count of 1 in this message means that the cell test failed; a higher count means a
            // duplicate, whose cell may be wrong as well.
            ioFaults.push_back("the resource list holds " + Name(rsrc) + " " +
                               std::to_string(CountOf(iEngine.allRsrcs, rsrc)) + " times or off its cell");
        }
    }
}

// Adds the rules that concern the chess engine alone: its three stocks, the waves, the supply
// cards and the buildings.
void CheckChess(const ChessEngine& iEngine, std::vector<std::string>& ioFaults) {
    CheckNotNegative(ioFaults, "gold", iEngine.RsrcGold());
    CheckNotNegative(ioFaults, "wood", iEngine.RsrcWood());
    CheckNotNegative(ioFaults, "iron", iEngine.RsrcIron());
    CheckNotNegative(ioFaults, "the waves beaten", iEngine.EnemyWaveIndex());
    // Each card is dereferenced, so the list must hold no null. The configuration ID in the label
    // tells which card is at fault.
    for (const BaseSupply* card : iEngine.Supplies()) {
        CheckNotNegative(ioFaults, "the cool-down of supply " + std::to_string(card->Cfg().ID()), card->CoolDown());
        CheckNotNegative(ioFaults, "the price of supply " + std::to_string(card->Cfg().ID()), card->Cost());
    }
    // There is one slot per board row. Unlike the size checks of CheckBoard, this one need not
    // return, because the loop below is bounded by the vector's own size.
    if (iEngine.bldCheGrp.size() != static_cast<size_t>(iEngine.rowCount)) {
        ioFaults.push_back(std::to_string(iEngine.bldCheGrp.size()) + " building slots for " +
                           std::to_string(iEngine.rowCount) + " rows");
    }
    for (size_t slot = 0; slot < iEngine.bldCheGrp.size(); ++slot) {
        const CheBldng* building = iEngine.bldCheGrp[slot];
        // A null slot is simply one without a building, not a fault.
        if (building == nullptr) {
            continue;
        }
        // The slot index doubles as the building's row, while the column is the same constant for
        // all slots: the building in slot 2 must name row 2.
        if (building->rowIdx != static_cast<int32_t>(slot) || building->colIdx != BuildingSlotColumn) {
            ioFaults.push_back("the building in slot " + std::to_string(slot) + " names " +
                               Cell(building->rowIdx, building->colIdx));
        }
        // Ranks 1 and 5 are both allowed; 0 and 6 are faults.
        if (building->rank < 1 || building->rank > 5) {
            ioFaults.push_back("the building in slot " + std::to_string(slot) + " has rank " +
                               std::to_string(building->rank));
        }
    }
}

}  // namespace

// The steps are common to all engines; what follows depends on the kind. The static_cast is
// unchecked and relies on the Kind() test just before it.
std::vector<std::string> InvariantFaults(const BaseEngine& iEngine) {
    std::vector<std::string> faults;
    CheckBoard(iEngine, faults);
    CheckLists(iEngine, faults);
    CheckNotNegative(faults, "the steps left", iEngine.restStep);
    if (const ChessEngine* chess = iEngine.AsChessEngine()) {
        CheckChess(*chess, faults);
    } else if (iEngine.Kind() == EngineKind::RPG) {
        CheckNotNegative(faults, "gold", static_cast<const RPGEngine&>(iEngine).RsrcGold());
    }
    return faults;
}

// The order of the entries is part of the result, because FingerprintChange pairs them by
// position. Anything added here must therefore be recorded in a fixed order.
Fingerprint TakeFingerprint(const BaseEngine& iEngine) {
    Fingerprint print;
    const auto add = [&print](std::string iLabel, intptr_t iValue) { print.emplace_back(std::move(iLabel), iValue); };
    const auto addPiece = [&](const std::string& iLabel, const CheBase* iPiece) {
        // The address stands for the piece's identity, so an exchange of two pieces with equal
        // values still shows. A null piece adds this entry alone, a resource two and a character
        // five, so filling or emptying a cell also changes the number of entries.
        add(iLabel, reinterpret_cast<intptr_t>(iPiece));
        if (iPiece != nullptr) {
            // Packs both coordinates into one number that stays readable in decimal: (2,3) becomes
            // 2000000003. The cast comes before the multiplication because row 3 would already
            // overflow 32 bits.
            add(iLabel + " cell", static_cast<intptr_t>(iPiece->rowIdx) * 1000000000 + iPiece->colIdx);
            if (const CheChara* chara = iPiece->AsChara()) {
                add(iLabel + " attack", chara->Atk());
                add(iLabel + " hit points", chara->HP());
                add(iLabel + " state", static_cast<intptr_t>(chara->state));
            }
        }
    };
    add("events", static_cast<intptr_t>(iEngine.Events.size()));
    add("steps", iEngine.restStep);
    for (int32_t r = 0; r < iEngine.rowCount; ++r) {
        for (int32_t c = 0; c < iEngine.colCount; ++c) {
            addPiece("cell " + Cell(r, c), iEngine.GetTile(r, c).Chess);
        }
    }
    // The size goes ahead of the pieces so that a list that grew is reported as, say, "player size
    // 3 -> 4" before the labels stop matching.
    const auto addList = [&](const std::string& iLabel, const auto& iList) {
        add(iLabel + " size", static_cast<intptr_t>(iList.size()));
        for (size_t i = 0; i < iList.size(); ++i) {
            addPiece(iLabel + " " + std::to_string(i), iList[i]);
        }
    };
    addList("player", iEngine.allCharas);
    addList("enemy", iEngine.nextRound);
    addList("resource", iEngine.allRsrcs);
    // These four containers are recorded by size alone, so replacing one element by another leaves
    // the fingerprint unchanged.
    add("waves to come", static_cast<intptr_t>(iEngine.allEnemies.size()));
    add("pool", static_cast<intptr_t>(iEngine.charaPool.size()));
    add("resource pool", static_cast<intptr_t>(iEngine.resourcePool.size()));
    add("scenes read", static_cast<intptr_t>(iEngine.readDramas.size()));
    if (const ChessEngine* chess = iEngine.AsChessEngine()) {
        add("gold", chess->RsrcGold());
        add("wood", chess->RsrcWood());
        add("iron", chess->RsrcIron());
        add("waves beaten", chess->EnemyWaveIndex());
        add("moves", chess->moveStep);
        add("effects in the pool", static_cast<intptr_t>(chess->effects.size()));
        add("effects bought", static_cast<intptr_t>(chess->effectSelected.size()));
        // With the ID in the label, a different card in the same position appears as a change of
        // shape, not as a changed cool-down or price.
        for (const BaseSupply* card : chess->Supplies()) {
            add("supply " + std::to_string(card->Cfg().ID()) + " cool-down", card->CoolDown());
            add("supply " + std::to_string(card->Cfg().ID()) + " price", card->Cost());
        }
        // An empty slot still records a rank, 0, so each slot gives two entries. Placing a
        // building thus reads as "slot 2 rank 0 -> 1" and the labels after it stay aligned.
        for (size_t slot = 0; slot < chess->bldCheGrp.size(); ++slot) {
            const CheBldng* building = chess->bldCheGrp[slot];
            add("slot " + std::to_string(slot), reinterpret_cast<intptr_t>(building));
            add("slot " + std::to_string(slot) + " rank", building != nullptr ? building->rank : 0);
        }
    } else if (iEngine.Kind() == EngineKind::RPG) {
        const RPGEngine& rpg = static_cast<const RPGEngine&>(iEngine);
        add("gold", rpg.RsrcGold());
        add("bought", rpg.SelEftCnt());
        add("extra move pieces", rpg.extraMoveChess);
        add("extra merge pieces", rpg.extraConChess);
        add("fight started", rpg.fightStarted ? 1 : 0);
        addPiece("avatar", rpg.Avatar());
    } else if (iEngine.Kind() == EngineKind::Training) {
        add("script step", static_cast<const TrainingEngine&>(iEngine).trainingStep);
    }
    return print;
}

// Joins the differences with "; " and returns an empty string when the two are equal.
std::string FingerprintChange(const Fingerprint& iBefore, const Fingerprint& iAfter) {
    std::string change;
    const size_t common = std::min(iBefore.size(), iAfter.size());
    for (size_t i = 0; i < common; ++i) {
        // Once the labels differ, later positions describe different things, so comparison stops
        // and the differences found so far are kept. If the character on (0,1) is removed, its
        // address is reported as changed, then "cell (0,1) cell" meets the label of the next cell
        // and the walk ends.
        if (iBefore[i].first != iAfter[i].first) {
            return change + (change.empty() ? "" : "; ") + "the state's shape changed at " + iBefore[i].first;
        }
        if (iBefore[i].second != iAfter[i].second) {
            change += (change.empty() ? "" : "; ") + iBefore[i].first + " " + std::to_string(iBefore[i].second) +
                      " -> " + std::to_string(iAfter[i].second);
        }
    }
    // Reached when all the shared labels agree, so one list merely continues past the other. With
    // nothing in common there is no last label to name, and common - 1 would wrap around.
    if (iBefore.size() != iAfter.size()) {
        change += (change.empty() ? "" : "; ") + std::string("the state grew or shrank after ") +
                  (common > 0 ? iBefore[common - 1].first : std::string("the start"));
    }
    return change;
}

}  // namespace StressTest
