#include "BackFrame/BattleFrame/Buff/Buff_312.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_312";

}  // namespace

bool Buff_312::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    // It steers others at battle start, so it has no target of its own. The camp comes from
    // the row too: one row may steer a class of either camp.
    const std::vector<CheChara*> players = BuffFrame::Battle(*this, Name).player;
    for (CheChara* chara : players) {
        if (BuffFrame::IsClass(*chara, BuffFrame::Para(*this, Name, 2), BuffFrame::Para(*this, Name, 1))) {
            chara->ChangeProperty(BuffFrame::Para(*this, Name, 0), PropertyType::LockWay);
        }
    }
    return true;
}

}  // namespace Velmont::ChessGame
