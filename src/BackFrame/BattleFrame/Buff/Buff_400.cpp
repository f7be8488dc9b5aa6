#include "BackFrame/BattleFrame/Buff/Buff_400.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_400";
constexpr int32_t WizardType = 0;

}  // namespace

bool Buff_400::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* wizard = BuffFrame::CharaOf(iTarget);
    if (wizard == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*wizard, proto::Cp_GodOfDeath, WizardType)) {
        return true;
    }
    const std::vector<CheChara*> players = BuffFrame::Battle(*this, Name).player;
    BuffFrame::Label(*this, wizard, BuffFrame::LabelFirstMove);
    // An empty side has no one to cloak (the Wizard is normally on it itself).
    if (players.empty()) {
        return true;
    }
    // Prefer someone not stealthed yet; after the last pick it stands all the same.
    CheChara* picked = BuffFrame::PickAvoiding(*this, players, [](const CheChara& iChara) { return iChara.stealth; });
    picked->ChangeProperty(1, PropertyType::Stealth);
    return true;
}

}  // namespace Velmont::ChessGame
