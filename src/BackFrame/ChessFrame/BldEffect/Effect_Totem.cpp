/*
 * Works on the player characters of the building's row in timed phases, with the effect chosen by
 * the building's id. The candidates are collected once and reused in every phase: animations
 * first, then a pause, the healing, a second pause and the armor. The wind totem changes speed in
 * the first phase and has nothing to do later. Both totems keep their strength in entry 0, which
 * RankUp replaces from a table.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_Totem.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;
using BldFrame::Anime;

namespace {

constexpr int32_t MoonTotemID = 205;
constexpr int32_t WindTotemID = 206;

}  // namespace

void Effect_Totem::Execute(int32_t, int32_t) {
    ChessEngine& chess = *chessEngine;
    std::vector<CheChara*> candidates;
    for (CheBase* piece : chess.GetChesses(building->rowIdx)) {
        CheChara* chara = piece->AsChara();
        if (chara != nullptr && chess.CheckContain(chara, true)) {
            candidates.push_back(chara);
        }
    }
    const bool moon = building->id == MoonTotemID;
    const bool wind = building->id == WindTotemID;
    for (CheChara* chara : candidates) {
        if (moon) {
            chess.AppendEvent(chara, nullptr, 0.0f, BtlEvtType::GameAnime,
                              Anime("Battle/yueliangtuteng_SkeletonData", "Skill/MoonTetem", 0.55f));
        } else if (wind) {
            chess.AppendEvent(chara, nullptr, 0.0f, BtlEvtType::GameAnime,
                              Anime("Battle/jifengtuteng_SkeletonData", "Skill/WindTotem", 0.55f));
            // Entry 0 is a flat amount of speed here, while the moon totem reads it as a
            // percentage.
            chara->ChangeProperty(Para(*this, 0), PropertyType::Speed);
        }
    }
    // The two pauses come also for a row without player characters.
    chess.AppendEvent(BtlEvtType::None, 0.5f);
    if (moon) {
        for (CheChara* chara : candidates) {
            // A character at full hit points gets no cure call.
            if (chara->HP() < chara->MaxHP()) {
                chara->DoCure(chara, SatSub(chara->MaxHP(), chara->HP()));
            }
        }
    }
    chess.AppendEvent(BtlEvtType::None, 0.5f);
    if (moon) {
        // The armor lasts one battle.
        for (CheChara* chara : candidates) {
            // Based on the maximum, so the armor does not depend on how much was healed.
            chara->ChangeProperty(PercentOf(Para(*this, 0), chara->MaxHP()), PropertyType::Armor);
        }
    }
}

void Effect_Totem::RankUp(CheBldng* iSource) {
    const int32_t rank = NewRank(*this, iSource);
    // Keeps the table index within 0 to 3.
    if (rank < 2 || rank > 5) {
        return;
    }
    static constexpr int32_t moonValues[] = {50, 70, 90, 120};
    static constexpr int32_t windValues[] = {150, 200, 250, 330};
    // Rank 3 gives step 1, so 70 for the moon totem or 200 for the wind totem.
    const auto step = static_cast<size_t>(rank - 2);
    if (building->id == MoonTotemID) {
        Para(*this, 0) = moonValues[step];
    } else if (building->id == WindTotemID) {
        Para(*this, 0) = windValues[step];
    }
}

}  // namespace Velmont::ChessGame
