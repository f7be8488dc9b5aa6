/*
 * Lets a character of the configured class open the battle with a shot whose damage follows its
 * rank and attack, with a picture chosen by its class line.
 */
#include "BackFrame/BattleFrame/Buff/Buff_303.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_303";

}  // namespace

bool Buff_303::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* shooter = BuffFrame::CharaOf(iTarget);
    if (shooter == nullptr) {
        return false;
    }
    // A piece of another class still returns true; false is kept for a target that is no
    // character.
    if (!BuffFrame::IsClass(*shooter, proto::Cp_BloodyKnight, BuffFrame::Para(*this, Name, 2))) {
        return true;
    }
    CheChara* target = BuffFrame::Battle(*this, Name).LockTarget(shooter, LockChara::MostHPEnemy);
    if (target == nullptr) {
        return true;
    }
    BuffFrame::Label(*this, shooter, BuffFrame::LabelFirstMove, target);
    // The class line's digit picks the picture: arrows for Archers, a lance for Knights.
    switch (BuffFrame::ThirdDigit(*shooter)) {
        // The cases compare with digit characters, not with the numbers 2 and 4.
        case '2':
            BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/lengjian_SkeletonData", "Skill/Lengjian", 2.0f,
                             BuffFrame::CellOf(*target));
            break;
        case '4':
            BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/jixianfeng_SkeletonData", "Skill/Jinxianfeng", 2.0f,
                             BuffFrame::CellOf(*target));
            break;
        // A class line without a picture still shoots: only the animation is skipped.
        default:
            break;
    }
    // With p0 = 50, p1 = 10 and rank 3 the shot is worth 80 percent, so 40 attack deals 32.
    const int32_t percent = BuffFrame::ByRank(BuffFrame::Para(*this, Name, 0), BuffFrame::Para(*this, Name, 1),
                                              BuffFrame::RankOf(*shooter));
    const int32_t damage = PercentOf(percent, shooter->Atk());
    BuffFrame::ExtraHit(*shooter, target, damage);
    // The record takes the computed damage, whatever ExtraHit makes of it.
    BuffFrame::ClassRecord(*this, shooter, 303, damage, DataOf::Damage);
    return true;
}

}  // namespace Velmont::ChessGame
