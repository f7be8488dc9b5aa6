/*
 * Picks random enemies and treats each according to whether it was marked before. The candidates
 * are built anew for every use from the board, less the boss and its friends, while the marks stay
 * in the skill object between uses. Since a pick leaves the candidates, a character marked in this
 * use can die by the mark in a later one at the earliest.
 */
#include "BackFrame/BattleFrame/Skill/Skl_119.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

Skl_119::Skl_119(const SkillConfig& iCfg, CheBoss* iOwner) : BaseSkill(iCfg, iOwner) {}

void Skl_119::Execute() {
    BaseSkill::Execute();
    std::vector<CheChara*> candidates = engine->GetCheCharas(self->rowIdx, self->colIdx, 99);
    Anime(*this, nullptr, 0.0f, "SkillEffect/zhuiruheian_2_SkeletonData", "Skill/BigWind", 1.2f);
    auto bossAt = std::find(candidates.begin(), candidates.end(), self);
    // Erasing the end iterator is undefined, so the boss is removed only when it was found.
    if (bossAt != candidates.end()) {
        candidates.erase(bossAt);
    }
    // Runs from the back, so an erase shifts only entries already checked. The counter stays one
    // above the index because an unsigned value cannot go below 0.
    for (size_t i = candidates.size(); i > 0; --i) {
        if (IsFriend(*this, candidates[i - 1])) {
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
    }
    for (int32_t use = 0; use < Para(*this, 0); ++use) {
        // When p0 is larger than the number of enemies, the rounds left over do nothing.
        if (candidates.empty()) {
            continue;
        }
        // A pick leaves the candidates: one use never picks a character twice.
        const int32_t index = engine->RandomCalculate(0, static_cast<int32_t>(candidates.size()));
        CheChara* pick = candidates.at(static_cast<size_t>(index));
        candidates.erase(candidates.begin() + index);
        Shake(*this, 1, 0.0f, 50.0f, 3000.0f);
        Anime(*this, pick, 0.3f, "SkillEffect/zhuiruheian_SkeletonData", "Skill/GoToDark", 1.5f);
        // Marks are compared as pointers, so this very character is recognised, whatever cell it
        // stands on.
        if (std::find(marked.begin(), marked.end(), pick) != marked.end()) {
            engine->AppendEvent(
                pick, nullptr, 0.0f, BtlEvtType::GameAnimeOnChess,
                {EvStr("tieti"), EvStr("SkillEffect/jiantayinji_SkeletonData"), EvStr("dead"), EvBool(false)});
            // The boss pays the victim's hit points.
            self->SettleHP(SatNeg(pick->HP()));
            // Comes after the payment, which needs the victim's hit points as they were before its
            // death.
            pick->ExecuteDeath();
        } else {
            marked.push_back(pick);
            engine->AppendEvent(
                pick, nullptr, 0.0f, BtlEvtType::GameAnimeOnChess,
                {EvStr("tieti"), EvStr("SkillEffect/jiantayinji_SkeletonData"), EvStr("stand"), EvBool(true)});
        }
    }
}

}  // namespace Velmont::ChessGame
