/*
 * Rewrites the engine's shared RandomResult while a spawn is being decided, in two ways chosen by
 * the building's id. Both spend a chance from entry 0, leave RandomResult alone on a miss, and on
 * a hit queue an animation that carries the cell. RankUp overwrites that same entry, so the next
 * spawn already uses the new chance.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_ChgRndRst.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;
using BldFrame::Anime;

namespace {

constexpr int32_t CharaBuildingID = 100;
constexpr int32_t ScarcestBuildingID = 200;

}  // namespace

void Effect_ChgRndRst::Execute(int32_t iRowIdx, int32_t iNewIdx) {
    if (iRowIdx != building->rowIdx) {
        return;
    }
    ChessEngine& chess = *chessEngine;
    if (building->id == ScarcestBuildingID) {
        // The chance is drawn for every spawn on the row, also one that is going to be a character.
        if (!chess.RateCal(Para(*this, 0)) || chess.RandomResult != ChessType::Rsrc) {
            // The general Rsrc result is the only one replaced, so a character or an already
            // specific kind passes through.
            return;
        }
        // Iron counts in every stage here; the spawn falls back when the pool has none.
        const std::array<int32_t, 3> stocks{chess.RsrcGold(), chess.RsrcWood(), chess.RsrcIron()};
        // The order must match stocks, because one index serves both arrays.
        const std::array<ChessType, 3> kinds{ChessType::RsrcGold, ChessType::RsrcWood, ChessType::RsrcIron};
        size_t smallest = 0;
        for (size_t i = 1; i < stocks.size(); ++i) {
            // The strict comparison lets the earlier stock win a tie: gold 5, wood 3, iron 3 gives
            // index 1, wood.
            if (stocks[i] < stocks[smallest]) {
                smallest = i;
            }
        }
        chess.RandomResult = kinds[smallest];
        EventExtras extras = Anime("Battle/kantan_SkeletonData", "Skill/Kantan", 1.1f);
        extras.push_back(EvInt(iRowIdx));
        extras.push_back(EvInt(iNewIdx));
        chess.AppendEvent(BtlEvtType::GameAnime, 0.5f, std::move(extras));
    } else if (building->id == CharaBuildingID) {
        // Unlike building 200, a spawn that is already a character makes no chance draw, which
        // keeps the random sequence different between the two.
        if (chess.RandomResult == ChessType::Chara || !chess.RateCal(Para(*this, 0))) {
            return;
        }
        chess.RandomResult = ChessType::Chara;
        EventExtras extras = Anime("Battle/qiangzhizhengzhao_SkeletonData", "Skill/Sply4", 1.0f);
        extras.push_back(EvInt(iRowIdx));
        extras.push_back(EvInt(iNewIdx));
        chess.AppendEvent(BtlEvtType::GameAnime, 0.2f, std::move(extras));
    }
}

void Effect_ChgRndRst::RankUp(CheBldng* iSource) {
    // The values are set, not added, and rank 1 keeps the chance of the building's row.
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = 60; break;
        case 3: Para(*this, 0) = 70; break;
        case 4: Para(*this, 0) = 80; break;
        case 5: Para(*this, 0) = 100; break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
