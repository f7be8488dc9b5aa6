#include "BackFrame/Engine/Replay/ReplayBot.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "Config/BuffConfig.h"
#include "Config/RPGEftConfig.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/SupplyConfig.h"

namespace ReplayTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

namespace {

// What the bots read from the events so far: the last offer, the cells the waiting wave
// will take and the results.
struct Seen {
    std::vector<const BuffConfig*> offer;
    std::vector<const RPGCmnCfg*> rpgOffer;
    CellList marked;
    std::vector<bool> results;
    // Events read so far.
    size_t read = 0;
};

void Read(const BaseEngine& iEngine, Seen& ioSeen) {
    for (; ioSeen.read < iEngine.Events.size(); ++ioSeen.read) {
        const BattleEvent& event = iEngine.Events[ioSeen.read];
        switch (event.Type()) {
            case BtlEvtType::CreateEffect:
                ioSeen.offer = event.Holds<std::vector<const BuffConfig*>>(0)
                                   ? event.Get<std::vector<const BuffConfig*>>(0)
                                   : std::vector<const BuffConfig*>{};
                ioSeen.rpgOffer = event.Holds<std::vector<const RPGCmnCfg*>>(0)
                                      ? event.Get<std::vector<const RPGCmnCfg*>>(0)
                                      : std::vector<const RPGCmnCfg*>{};
                break;
            case BtlEvtType::EnemyPosition:
                ioSeen.marked.clear();
                for (size_t part = 0; part < 2; ++part) {
                    if (event.Holds<CellList>(part)) {
                        const CellList& cells = event.Get<CellList>(part);
                        ioSeen.marked.insert(ioSeen.marked.end(), cells.begin(), cells.end());
                    }
                }
                break;
            case BtlEvtType::GameResult:
                ioSeen.results.push_back(event.Holds<bool>(0) && event.Get<bool>(0));
                break;
            default:
                break;
        }
    }
}

template <class List, class T>
bool Holds(const List& iList, const T* iItem) {
    return std::find(iList.begin(), iList.end(), iItem) != iList.end();
}

bool Draggable(const BaseEngine& iEngine, const CheBase* iPiece) {
    if (const CheChara* chara = iPiece->AsChara()) {
        return Holds(iEngine.allCharas, chara);
    }
    if (const CheRsrc* rsrc = iPiece->AsRsrc()) {
        return Holds(iEngine.allRsrcs, rsrc);
    }
    return false;
}

struct Move {
    int32_t fromRow;
    int32_t fromCol;
    int32_t toRow;
    int32_t toCol;
};

// Every piece of the player with each unlocked cell within its range that it may move or
// swap to, in board order.
std::vector<Move> LegalMoves(BaseEngine& ioEngine) {
    std::vector<Move> moves;
    for (int32_t r = 0; r < ioEngine.rowCount; ++r) {
        for (int32_t c = 0; c < ioEngine.colCount; ++c) {
            CheBase* piece = ioEngine.GetChess(r, c);
            if (piece == nullptr || !Draggable(ioEngine, piece)) {
                continue;
            }
            const int32_t range = piece->FinalRange();
            for (int32_t nr = std::max(0, r - range); nr <= std::min(ioEngine.rowCount - 1, r + range); ++nr) {
                for (int32_t nc = std::max(0, c - range); nc <= std::min(ioEngine.colCount - 1, c + range); ++nc) {
                    const int32_t distance = std::abs(nr - r) + std::abs(nc - c);
                    const ChessTile& tile = ioEngine.GetTile(nr, nc);
                    if (distance == 0 || distance > range || tile.locked ||
                        (tile.Chess != nullptr && tile.Chess->range == 0)) {
                        continue;
                    }
                    moves.push_back({r, c, nr, nc});
                }
            }
        }
    }
    return moves;
}

// What a cell holds for the merge rule: 1 character, 2 resource, 3 anything else, with its
// row id; 0 for an empty cell.
using Grid = std::vector<std::vector<std::pair<int, int32_t>>>;

Grid KeyGrid(const BaseEngine& iEngine) {
    Grid grid(static_cast<size_t>(iEngine.rowCount),
              std::vector<std::pair<int, int32_t>>(static_cast<size_t>(iEngine.colCount), {0, 0}));
    for (int32_t r = 0; r < iEngine.rowCount; ++r) {
        for (int32_t c = 0; c < iEngine.colCount; ++c) {
            const CheBase* piece = iEngine.GetChess(r, c);
            if (piece != nullptr) {
                const int kind = piece->AsChara() != nullptr ? 1 : piece->AsRsrc() != nullptr ? 2 : 3;
                grid.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)) = {kind, piece->id};
            }
        }
    }
    return grid;
}

// The size of the group of equal pieces the cell belongs to (0 for none that merges).
size_t GroupSize(const Grid& iGrid, int32_t iRow, int32_t iCol) {
    const auto key = iGrid.at(static_cast<size_t>(iRow)).at(static_cast<size_t>(iCol));
    if (key.first != 1 && key.first != 2) {
        return 0;
    }
    const int32_t rows = static_cast<int32_t>(iGrid.size());
    const int32_t cols = static_cast<int32_t>(iGrid.front().size());
    std::vector<char> seen(static_cast<size_t>(rows * cols), 0);
    std::vector<std::pair<int32_t, int32_t>> frontier{{iRow, iCol}};
    seen.at(static_cast<size_t>(iRow * cols + iCol)) = 1;
    size_t size = 0;
    while (!frontier.empty()) {
        const auto [r, c] = frontier.back();
        frontier.pop_back();
        ++size;
        for (const auto& [nr, nc] :
             {std::pair{r - 1, c}, std::pair{r, c - 1}, std::pair{r, c + 1}, std::pair{r + 1, c}}) {
            if (nr < 0 || nc < 0 || nr >= rows || nc >= cols ||
                iGrid.at(static_cast<size_t>(nr)).at(static_cast<size_t>(nc)) != key ||
                seen.at(static_cast<size_t>(nr * cols + nc)) != 0) {
                continue;
            }
            seen.at(static_cast<size_t>(nr * cols + nc)) = 1;
            frontier.push_back({nr, nc});
        }
    }
    return size;
}

struct Choice {
    Move move;
    size_t group;
};

// The move that completes the largest group (characters first, then higher ranks), with
// characters kept off the marked cells as the wave draws near; none without legal moves.
std::optional<Choice> BestMove(BaseEngine& ioEngine, const CellList& iMarked) {
    const std::vector<Move> moves = LegalMoves(ioEngine);
    if (moves.empty()) {
        return std::nullopt;
    }
    Grid grid = KeyGrid(ioEngine);
    const auto marked = [&iMarked](int32_t iRow, int32_t iCol) {
        return std::find(iMarked.begin(), iMarked.end(), Cell{iRow, iCol}) != iMarked.end();
    };
    const int64_t weight = ioEngine.restStep <= 3 ? 5000 : 50;
    const auto safety = [&](const CheBase* iPiece, int32_t iFromRow, int32_t iFromCol, int32_t iToRow,
                            int32_t iToCol) -> int64_t {
        if (iPiece == nullptr || iPiece->AsChara() == nullptr) {
            return 0;
        }
        return (marked(iFromRow, iFromCol) ? weight : 0) - (marked(iToRow, iToCol) ? weight : 0);
    };
    std::optional<Choice> best;
    int64_t bestScore = std::numeric_limits<int64_t>::min();
    for (const Move& move : moves) {
        auto& from = grid.at(static_cast<size_t>(move.fromRow)).at(static_cast<size_t>(move.fromCol));
        auto& to = grid.at(static_cast<size_t>(move.toRow)).at(static_cast<size_t>(move.toCol));
        std::swap(from, to);
        const size_t group = std::max(GroupSize(grid, move.toRow, move.toCol),
                                      from.first != 0 ? GroupSize(grid, move.fromRow, move.fromCol) : size_t{0});
        std::swap(from, to);
        const CheBase* piece = ioEngine.GetChess(move.fromRow, move.fromCol);
        const CheBase* other = ioEngine.GetChess(move.toRow, move.toCol);
        int64_t score = safety(piece, move.fromRow, move.fromCol, move.toRow, move.toCol) +
                        safety(other, move.toRow, move.toCol, move.fromRow, move.fromCol);
        if (group >= 3) {
            score += static_cast<int64_t>(group) * 1000 + (piece->AsChara() != nullptr ? 500 : 0) + piece->rank * 10;
        } else if (group == 2) {
            score += 1;
        }
        if (score > bestScore) {
            bestScore = score;
            best = Choice{move, group};
        }
    }
    return best;
}

MoveCmd AsCommand(const Move& iMove) {
    return MoveCmd{{static_cast<uint32_t>(iMove.fromRow), static_cast<uint32_t>(iMove.fromCol)},
                   {static_cast<uint32_t>(iMove.toRow), static_cast<uint32_t>(iMove.toCol)}};
}

// The first cells the screen offers for the card, or none when a target kind has none.
std::optional<std::vector<Pos>> FirstTargets(ChessEngine& ioEngine, const BaseSupply& iCard) {
    const std::optional<CellList> cells = ShippedTest::SupplyTargets(ioEngine, iCard, [](int32_t) { return 0; });
    if (!cells) {
        return std::nullopt;
    }
    std::vector<Pos> targets;
    for (const Cell& cell : *cells) {
        targets.push_back({static_cast<uint32_t>(cell[0]), static_cast<uint32_t>(cell[1])});
    }
    return targets;
}

std::string Where(const ReplayRun& iRun) { return "bot command " + std::to_string(iRun.CommandCount() + 1); }

}  // namespace

void PlayStoryBot(ReplayRun& ioRun, int iMaxCommands) {
    bool renewed = false;
    bool recalled = false;
    size_t resultsHandled = 0;
    Seen seen;
    for (int sent = 0; sent < iMaxCommands && !ioRun.Stopped(); ++sent) {
        ChessEngine& engine = static_cast<ChessEngine&>(ioRun.Engine());
        Read(engine, seen);
        if (seen.results.size() > resultsHandled) {
            resultsHandled = seen.results.size();
            if (seen.results.back() || recalled) {
                return;
            }
            recalled = true;
            ioRun.Send(RecallCmd{}, Where(ioRun));
            continue;
        }
        if (!renewed && !engine.effects.empty()) {
            renewed = true;
            ioRun.Send(RenewCmd{}, Where(ioRun));
            continue;
        }
        if (!seen.offer.empty() && engine.RsrcIron() >= engine.EffectBuildingCost()) {
            ioRun.Send(EffectCmd{static_cast<uint32_t>(seen.offer.front()->ID()), false}, Where(ioRun));
            continue;
        }
        if (const std::vector<ShippedTest::BuildCmd> builds = ShippedTest::PaidBuilds(engine); !builds.empty()) {
            ioRun.Send(BuildCmd{static_cast<uint32_t>(builds.front().id), static_cast<uint32_t>(builds.front().slot)},
                       Where(ioRun));
            continue;
        }
        bool used = false;
        for (const BaseSupply* card : engine.Supplies()) {
            if (card->CoolDown() != 0 || engine.RsrcGold() < card->Cost()) {
                continue;
            }
            if (const std::optional<std::vector<Pos>> targets = FirstTargets(engine, *card)) {
                ioRun.Send(SupplyCmd{static_cast<uint32_t>(card->Cfg().ID()), *targets}, Where(ioRun));
                used = true;
                break;
            }
        }
        if (used) {
            continue;
        }
        const std::optional<Choice> best = BestMove(engine, seen.marked);
        if (!best || (best->group < 3 && engine.RestStep() <= 2 && !engine.allCharas.empty())) {
            ioRun.Send(BattleCmd{}, Where(ioRun));
            continue;
        }
        ioRun.Send(AsCommand(best->move), Where(ioRun));
    }
}

void PlayRpgBot(ReplayRun& ioRun, int iMaxCommands) {
    bool started = false;
    const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
    Seen seen;
    for (int sent = 0; sent < iMaxCommands && !ioRun.Stopped(); ++sent) {
        RPGEngine& engine = static_cast<RPGEngine&>(ioRun.Engine());
        if (engine.fightStarted) {
            return;
        }
        if (!started) {
            started = true;
            ioRun.Send(AwardCmd{Stock::Gold, 50}, Where(ioRun));
            ioRun.Send(RenewCmd{}, Where(ioRun));
            continue;
        }
        Read(engine, seen);
        if (!seen.rpgOffer.empty() && engine.RsrcGold() >= engine.NextEftCost()) {
            const RPGCmnCfg* row = seen.rpgOffer.front();
            const bool rpg =
                effects.Contains(row->ID()) && static_cast<const RPGCmnCfg*>(&effects.Get(row->ID())) == row;
            ioRun.Send(EffectCmd{static_cast<uint32_t>(row->ID()), rpg}, Where(ioRun));
            continue;
        }
        const std::optional<Choice> best = BestMove(engine, seen.marked);
        if (!best) {
            ioRun.Send(BattleCmd{}, Where(ioRun));
            continue;
        }
        ioRun.Send(AsCommand(best->move), Where(ioRun));
    }
}

}  // namespace ReplayTest
