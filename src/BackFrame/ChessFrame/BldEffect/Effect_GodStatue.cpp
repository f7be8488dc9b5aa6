/*
 * Picks distinct player characters on the building's row at random and raises one property of each
 * by a percentage of its present value. Entry 0 is the number of picks, entry 1 the property and
 * entry 2 the percentage. The checks come before the first draw, so bad content throws with no
 * character changed.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_GodStatue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;
using BldFrame::Anime;

void Effect_GodStatue::Execute(int32_t, int32_t) {
    // The arrived enemies on the row are no candidates.
    std::vector<CheChara*> candidates;
    for (CheBase* piece : chessEngine->GetChesses(building->rowIdx)) {
        CheChara* chara = piece->AsChara();
        if (chara != nullptr && chessEngine->CheckContain(chara, true)) {
            candidates.push_back(chara);
        }
    }
    // The loop below draws before it tests, so it relies on a list that is not empty.
    if (candidates.empty()) {
        return;
    }
    const int32_t picks = Para(*this, 0);
    const int32_t type = Para(*this, 1);
    const int32_t percent = Para(*this, 2);
    const bool hitPoints = type == static_cast<int32_t>(PropertyType::MaxHP);
    if (!hitPoints && type != static_cast<int32_t>(PropertyType::Atk)) {
        throw EngineError("table \"Csv/Building\", id " + std::to_string(building->id) +
                          ", field Paras: entry 1 must be 1 (attack) or 2 (hit points), is " + std::to_string(type));
    }
    // At least one pick, also for a count of 0 or less.
    int32_t made = 0;
    do {
        // The upper bound is exclusive: three candidates give an index from 0 to 2.
        const auto index =
            static_cast<size_t>(chessEngine->RandomCalculate(0, static_cast<int32_t>(candidates.size())));
        CheChara* chara = candidates.at(index);
        chessEngine->AppendEvent(chara, nullptr, 0.0f, BtlEvtType::GameAnime,
                                 hitPoints ? Anime("Battle/shouhuzhediaoxiang_SkeletonData", "Skill/HPStatue", 0.55f)
                                           : Anime("Battle/wuweizhediaoxiang_SkeletonData", "Skill/AtkStatue", 0.55f));
        // Read before the change, so the percentage applies to the value without this gain, but
        // with those of earlier battles.
        const int32_t base = hitPoints ? chara->MaxHP() : chara->Atk();
        chara->ChangeProperty(PercentOf(percent, base), static_cast<PropertyType>(type));
        // Removal keeps a character from being picked twice: 3 picks over 2 candidates end after
        // the second.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        ++made;
    } while (made < picks && !candidates.empty());
}

void Effect_GodStatue::RankUp(CheBldng* iSource) {
    // Even ranks add a pick and odd ranks set the percentage, so a row that starts with 1 pick has
    // 3 from rank 4 on.
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = SatAdd(Para(*this, 0), 1); break;
        case 3: Para(*this, 2) = 70; break;
        case 4: Para(*this, 0) = SatAdd(Para(*this, 0), 1); break;
        case 5: Para(*this, 2) = 100; break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
