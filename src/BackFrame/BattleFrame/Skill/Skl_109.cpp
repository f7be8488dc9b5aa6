/*
 * Makes two passes over one list of the board's characters: the first counts the enemies, the
 * second arms the friends, so every friend gets the same count.
 */
#include "BackFrame/BattleFrame/Skill/Skl_109.h"

#include <vector>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_109::Execute() {
    BaseSkill::Execute();
    const std::vector<CheChara*> everyone = engine->GetCheCharas(self->rowIdx, self->colIdx, 100);
    // Enemies at 0 hit points still stand on the board and count.
    int32_t enemies = 0;
    for (const CheChara* chara : everyone) {
        if (!IsFriend(*this, chara)) {
            ++enemies;
        }
    }
    Anime(*this, self, 0.5f, "SkillEffect/fanghujiejie_SkeletonData", "Skill/HolyDefense", 1.4f);
    for (CheChara* chara : everyone) {
        if (!IsFriend(*this, chara)) {
            continue;
        }
        // With 4 enemies and p0 of 3, each friend gains 12. Without enemies the gain is 0, and the
        // change and the record still run with it.
        const int32_t gain = SatMul(enemies, Para(*this, 0));
        chara->ChangeProperty(gain, PropertyType::Armor);
        Record(*this, gain, DataOf::Armor);
    }
}

}  // namespace Velmont::ChessGame
