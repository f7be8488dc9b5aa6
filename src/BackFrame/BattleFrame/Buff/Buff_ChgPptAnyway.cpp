#include "BackFrame/BattleFrame/Buff/Buff_ChgPptAnyway.h"

#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

bool Buff_ChgPptAnyway::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    CheChara* chara = owner != nullptr ? owner->AsChara() : nullptr;
    if (chara != nullptr && chara->state == CharaState::Alive) {
        chara->ChangeProperty(GetPara(0), static_cast<PropertyType>(GetPara(1)));
    }
    // The use counts also for a dead owner, so the buff never outlives the battle it undoes.
    return true;
}

}  // namespace Velmont::ChessGame
