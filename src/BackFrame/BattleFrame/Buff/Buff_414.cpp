/*
 * Hands speed to one random high-ranking player character when an Alchemist arrives. The amount
 * follows the Alchemist's rank, while the receiver's rank decides only whether it can be drawn.
 */
#include "BackFrame/BattleFrame/Buff/Buff_414.h"

#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_414";
constexpr int32_t AlchemistType = 3;
constexpr int32_t VeteranRank = 3;

}  // namespace

bool Buff_414::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* alchemist = BuffFrame::CharaOf(iTarget);
    if (alchemist == nullptr || !BuffFrame::IsClass(*alchemist, proto::Cp_GodOfDeath, AlchemistType)) {
        return false;
    }
    std::vector<CheChara*> veterans;
    for (CheChara* chara : BuffFrame::Battle(*this, Name).player) {
        // Nothing here leaves out the Alchemist, so it can draw itself if it is on the player side
        // with this rank.
        if (BuffFrame::RankOf(*chara) >= VeteranRank) {
            veterans.push_back(chara);
        }
    }
    // An empty list must end here, since the draw below would have no valid index.
    if (veterans.empty()) {
        return true;
    }
    BuffFrame::Label(*this, alchemist, BuffFrame::LabelBattleCry);
    // The upper bound is exclusive: 4 veterans give an index from 0 to 3.
    const int32_t index = engine->RandomCalculate(0, static_cast<int32_t>(veterans.size()));
    CheChara* picked = veterans.at(static_cast<size_t>(index));
    BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/chundutilian_SkeletonData", "Skill/Chundutilian", 2.0f,
                     BuffFrame::CellOf(*picked));
    // With p0 = 2, p1 = 1 and an Alchemist of rank 3, the gain is 5.
    picked->ChangeProperty(BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                             BuffFrame::RankOf(*alchemist)),
                           PropertyType::Speed);
    return true;
}

}  // namespace Velmont::ChessGame
