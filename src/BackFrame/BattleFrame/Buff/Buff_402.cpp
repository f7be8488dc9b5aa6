#include "BackFrame/BattleFrame/Buff/Buff_402.h"

#include <optional>

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

namespace {

constexpr int32_t PsychicType = 2;
// The servant line: rank R is row R x 10 + 303.
constexpr int32_t ServantBase = 303;

}  // namespace

bool Buff_402::Execute(CheBase* iTarget, const BuffExtras& iExtras) {
    CheChara* psychic = BuffFrame::CharaOf(iTarget);
    if (psychic == nullptr || !BuffFrame::IsClass(*psychic, proto::Cp_GodOfDeath, PsychicType)) {
        return false;
    }
    std::optional<Cell> cell;
    if (CheChara* victim = BuffFrame::FirstExtra(iExtras)) {
        cell = BuffFrame::CellOf(*victim);
        // The victim's own death at the end of the tick then finds its cell taken.
        engine->RemoveChess(victim);
    } else {
        // A replay without a victim raises the servant anywhere free.
        cell = engine->GetRandomEmpty();
    }
    if (!cell) {
        return false;
    }
    BuffFrame::Label(*this, psychic, BuffFrame::LabelKill);
    BuffFrame::Anime(*this, nullptr, 0.5f, "Battle/zhaohuan_SkeletonData", "Skill/Summon", 1.1f, *cell);
    const int32_t servantID = SatAdd(SatMul(BuffFrame::RankOf(*psychic), 10), ServantBase);
    const CharaConfig& servant = CharaConfigMgr::Instance().Get(servantID);
    return engine->CreateChe((*cell)[0], (*cell)[1], ChessType::Chara, false, &servant, nullptr, true) != nullptr;
}

}  // namespace Velmont::ChessGame
