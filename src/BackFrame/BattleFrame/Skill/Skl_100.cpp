/*
 * Gathers the characters within 99 of the boss, sorts them by distance and works outward, taunting
 * each enemy and then taking either its stealth or some attack.
 */
#include "BackFrame/BattleFrame/Skill/Skl_100.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_100::Execute() {
    BaseSkill::Execute();
    // Nearest first; equal distances keep the board's scan order.
    std::vector<std::pair<int32_t, CheChara*>> candidates;
    for (CheChara* chara : engine->GetCheCharas(self->rowIdx, self->colIdx, 99)) {
        candidates.emplace_back(self->DistanceTo(chara), chara);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Anime(*this, self, 0.2f, "Battle/chaofeng_SkeletonData", "Skill/Mock", 0.9f);
    // Every ring of enemies from distance 2 on starts after a short pause.
    int32_t ring = 1;
    for (const auto& [distance, enemy] : candidates) {
        if (IsFriend(*this, enemy)) {
            continue;
        }
        // ring moves only when an enemy is met, so enemies at distances 1, 3 and 3 cause one
        // pause, before the first 3. Friends and empty rings add none.
        if (distance > ring) {
            Pause(*this, 0.2f);
            ring = distance;
        }
        engine->AppendEvent(enemy, nullptr, 0.0f, BtlEvtType::CharaShake, {EvInt(distance)});
        enemy->BeMocked(self);
        if (enemy->Stealth()) {
            enemy->ChangeProperty(0, PropertyType::Stealth);
        } else if (enemy->Atk() >= 2) {
            // The minimum of 1 makes a small share still count: attack 2 at 10 percent loses 1.
            // The amount is negated because ChangeProperty takes a signed change.
            enemy->ChangeProperty(SatNeg(std::max(1, PercentOf(Para(*this, 0), enemy->Atk()))), PropertyType::Atk);
        }
    }
    Pause(*this, 1.0f);
}

}  // namespace Velmont::ChessGame
