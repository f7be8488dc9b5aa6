/*
 * Lets a character of one class taunt an enemy near it. Enemies in the square around the taunter
 * are gathered, PickAvoiding chooses one, and BeMocked ties that one to the taunter. A target that
 * is no character gives false, while a wrong class or an empty square gives true.
 */
#include "BackFrame/BattleFrame/Buff/Buff_310.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_310";

}  // namespace

bool Buff_310::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* taunter = BuffFrame::CharaOf(iTarget);
    if (taunter == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*taunter, proto::Cp_BloodyKnight, BuffFrame::Para(*this, Name, 2))) {
        return true;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    const int32_t radius = BuffFrame::RadiusOf(BuffFrame::Para(*this, Name, 0));
    std::vector<CheChara*> candidates;
    // The square can also yield pieces that are no characters, so the null test has to come before
    // CheckFriend.
    for (CheBase* piece : engine->GetChesses(taunter->rowIdx, taunter->colIdx, radius, true, true)) {
        CheChara* chara = piece->AsChara();
        if (chara != nullptr && !battle.CheckFriend(taunter, chara)) {
            candidates.push_back(chara);
        }
    }
    // Leaving here keeps the label and animation from showing when there is nobody to taunt.
    if (candidates.empty()) {
        return true;
    }
    BuffFrame::Label(*this, taunter, BuffFrame::LabelFirstMove);
    // Prefer an enemy nobody taunts yet; after the last pick it is taunted all the same.
    CheChara* picked =
        BuffFrame::PickAvoiding(*this, candidates, [](const CheChara& iChara) { return iChara.NextTargets() > 0; });
    BuffFrame::Anime(*this, taunter, 0.2f, "Battle/chaofeng_SkeletonData", "Skill/Mock", 0.9f);
    picked->BeMocked(taunter);
    return true;
}

}  // namespace Velmont::ChessGame
