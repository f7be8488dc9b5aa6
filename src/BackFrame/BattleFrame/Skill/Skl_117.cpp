/*
 * Walks from victim to victim: it hits the target, notes it in struck, gathers the enemies around
 * it that are not in struck and draws the next one. The walk starts at a locked random enemy and
 * ends when nobody is left to jump to.
 */
#include "BackFrame/BattleFrame/Skill/Skl_117.h"

#include <algorithm>
#include <vector>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_117::Execute() {
    BaseSkill::Execute();
    // No character is struck twice by one use, so the chain ends.
    std::vector<CheChara*> struck;
    // Where the bolt starts: the boss for the first hit, the previous victim for each later one.
    CheChara* from = self;
    CheChara* target = Lock(*this, LockChara::RandomEnemy);
    while (target != nullptr) {
        engine->AppendEvent(from, target, 0.5f, BtlEvtType::MoveAnime,
                            {EvStr("SkillEffect/shandianlian_SkeletonData"), EvStr(""), EvStr("Skill/Thunder"),
                             EvFloat(3000.0f), EvFloat(1.0f), EvBool(true)});
        ExtraHit(*this, target, self->Atk(), false);
        Record(*this, self->Atk(), DataOf::Damage);
        // Noted before the search below, which is centred on this target's own cell and could
        // otherwise draw it again.
        struck.push_back(target);
        std::vector<CheChara*> next;
        for (CheChara* chara : engine->GetCheCharas(target->rowIdx, target->colIdx, RadiusOf(Para(*this, 0)))) {
            if (!IsFriend(*this, chara) && std::find(struck.begin(), struck.end(), chara) == struck.end()) {
                next.push_back(chara);
            }
        }
        if (next.empty()) {
            return;
        }
        // The upper bound is left out: three candidates give 0, 1 or 2, each a valid index. The
        // return above keeps an empty range from being drawn.
        const int32_t pick = engine->RandomCalculate(0, static_cast<int32_t>(next.size()));
        from = target;
        target = next.at(static_cast<size_t>(pick));
    }
}

}  // namespace Velmont::ChessGame
