/*
 * Finds a cell by the boss, looks up the row, queues the animation and then creates the character
 * on that cell. Without a free cell it returns before anything is queued.
 */
#include "BackFrame/BattleFrame/Skill/Skl_114.h"

#include <optional>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessType.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_114::Execute() {
    BaseSkill::Execute();
    const std::optional<Cell> cell = self->FindEmptyByBoss();
    if (!cell) {
        return;
    }
    // Looked up ahead of the animation: should the lookup throw, no summoning is shown for a
    // character that never arrives.
    const CharaConfig& row = CharaConfigMgr::Instance().Get(Para(*this, 0));
    Anime(*this, nullptr, 0.5f, "Battle/zhaohuan_SkeletonData", "Skill/Summon", 1.1f, cell);
    // The boss's opponents: the player's side when the boss is an enemy.
    engine->CreateChe((*cell)[0], (*cell)[1], ChessType::Chara, false, &row, nullptr, !BossOnPlayerSide(*this));
}

}  // namespace Velmont::ChessGame
