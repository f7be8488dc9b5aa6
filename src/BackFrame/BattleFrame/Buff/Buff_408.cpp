#include "BackFrame/BattleFrame/Buff/Buff_408.h"

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_408";

}  // namespace

bool Buff_408::Execute(CheBase* iTarget, const BuffExtras& iExtras) {
    CheChara* attacker = BuffFrame::CharaOf(iTarget);
    if (attacker == nullptr) {
        return false;
    }
    CheChara* defender = BuffFrame::FirstExtra(iExtras);
    if (!BuffFrame::IsClass(*attacker, proto::Cp_GodOfDeath, BuffFrame::Para(*this, Name, 2)) || defender == nullptr) {
        return true;
    }
    BuffFrame::Label(*this, attacker, BuffFrame::LabelDoubleHit);
    // The class line's digit picks the picture and the record: Priests judge, Reapers punish.
    const char digit = BuffFrame::ThirdDigit(*attacker);
    if (digit == '1') {
        BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/shenshengshenpan_SkeletonData", "Skill/Shenshengshenpan",
                         2.0f, BuffFrame::CellOf(*defender));
    } else if (digit == '4') {
        BuffFrame::Anime(*this, nullptr, 0.0f, "ExtraEffect/zuiechengfa_SkeletonData", "Skill/Zuiechengfa", 2.0f,
                         BuffFrame::CellOf(*defender));
    }
    // From p0 to p1 x rank inclusive; an inverted range in the row is an error.
    const int32_t upper = SatAdd(SatMul(BuffFrame::Para(*this, Name, 1), BuffFrame::RankOf(*attacker)), 1);
    const int32_t damage = engine->RandomCalculate(BuffFrame::Para(*this, Name, 0), upper);
    BuffFrame::ExtraHit(*attacker, defender, damage);
    BuffFrame::ClassRecord(*this, attacker, digit == '1' ? 408 : 409, damage, DataOf::Damage);
    return true;
}

}  // namespace Velmont::ChessGame
