#include "BackFrame/BattleFrame/Buff/Buff_405.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_405";

}  // namespace

bool Buff_405::Execute(CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) {
    // It acts on others at battle start, so it has no target of its own.
    const std::vector<CheChara*> players = BuffFrame::Battle(*this, Name).player;
    for (CheChara* chara : players) {
        if (BuffFrame::IsClass(*chara, proto::Cp_GodOfDeath, BuffFrame::Para(*this, Name, 2))) {
            // Sets the chance, each by its own rank; it does not add to an earlier one.
            const int32_t hold = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                                   BuffFrame::RankOf(*chara));
            chara->ChangeProperty(hold, PropertyType::StealthHold);
        }
    }
    return true;
}

}  // namespace Velmont::ChessGame
