#include "BackFrame/BattleFrame/Skill/Skl_113.h"

#include "BackFrame/BattleFrame/Skill/Skl_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessType.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

using namespace SklFrame;

void Skl_113::Execute() {
    BaseSkill::Execute();
    CheChara* target = Lock(*this, LockChara::RandomEnemy);
    if (target == nullptr) {
        return;
    }
    // The new row first: a missing row leaves the target where it was.
    const CharaConfig& row = CharaConfigMgr::Instance().Get(Para(*this, 1));
    const bool onPlayerSide = engine->CheckContain(target, true);
    const int32_t rowIdx = target->rowIdx;
    const int32_t colIdx = target->colIdx;
    engine->RemoveChess(target);
    // The transformed character leaves the battle without dying: marked Dead, a taunt on
    // it lapses, its turn later in this tick is skipped and, if it was at 0 hit points, its
    // death (a bomb's blast among them) never runs.
    target->state = CharaState::Dead;
    engine->CreateChe(rowIdx, colIdx, ChessType::Chara, false, &row, nullptr, onPlayerSide);
}

}  // namespace Velmont::ChessGame
