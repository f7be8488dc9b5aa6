/*
 * Each round finds a free cell, draws a level, queues two animations on the cell, creates the
 * leader and gives it its buff. The cell is searched anew every round, because the leader just
 * created may stand on the one found before.
 */
#include "BackFrame/BattleFrame/Skill/Skl_110.h"

#include <optional>

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

namespace {

// The healing leaders are the rows 211, 221, ... : level x 10 + 201.
constexpr int32_t LeaderRowBase = 201;

}  // namespace

void Skl_110::Execute() {
    BaseSkill::Execute();
    for (int32_t i = 0; i < Para(*this, 0); ++i) {
        const std::optional<Cell> cell = self->FindEmptyByBoss();
        // A round without a free cell is skipped and nothing is queued for it.
        if (!cell) {
            continue;
        }
        // The draw leaves out its upper bound, hence the 1 added to p2: with p1 of 2 and p2 of 4
        // the call gets 2 and 5 and gives 2, 3 or 4.
        const int32_t level = engine->StgDegree() == proto::SD_Eazy
                                  ? 1
                                  : engine->RandomCalculate(Para(*this, 1), SatAdd(Para(*this, 2), 1));
        // Level 3 leads to row 3 x 10 + 201 = 231.
        const CharaConfig& row = CharaConfigMgr::Instance().Get(SatAdd(SatMul(level, 10), LeaderRowBase));
        Anime(*this, nullptr, 0.3f, "SkillEffect/shenglin_SkeletonData", "Skill/Arrive", 0.9f, cell);
        Anime(*this, nullptr, 0.5f, "Battle/zhaohuan_SkeletonData", "Skill/Summon", 1.1f, cell);
        CheChief* leader = engine->CreateChief((*cell)[0], (*cell)[1], row, BossOnPlayerSide(*this));
        if (leader != nullptr) {
            // Each of the leader's normal hits then heals the most wounded friend.
            CreateBuff(leader, 110, BuffTiming::NPCDoubleHit, -1, -1, {Para(*this, 3)});
        }
    }
}

}  // namespace Velmont::ChessGame
