#include "BackFrame/BattleFrame/Buff/Buff_300.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

namespace {

constexpr const char* Name = "Buff_300";
// One class line's ranks are this many ids apart.
constexpr int32_t RankStep = 10;

}  // namespace

bool Buff_300::Execute(CheBase* iTarget, const BuffExtras& /*iExtras*/) {
    CheChara* dying = BuffFrame::CharaOf(iTarget);
    if (dying == nullptr) {
        return false;
    }
    if (!BuffFrame::IsClass(*dying, proto::Cp_BloodyKnight, BuffFrame::Para(*this, Name, 1)) ||
        !(BuffFrame::RankOf(*dying) > BuffFrame::Para(*this, Name, 0))) {
        return false;
    }
    BattleEngine& battle = BuffFrame::Battle(*this, Name);
    BuffFrame::Label(*this, dying, BuffFrame::LabelDeathRattle);
    if (battle.CheckContain(dying, true)) {
        engine->RemoveChess(dying);
    }
    const Cell cell = BuffFrame::CellOf(*dying);
    BuffFrame::Anime(*this, nullptr, 0.2f, "Battle/zhaohuan_SkeletonData", "Skill/Summon", 1.1f, cell);
    const int32_t lowerID = SatSub(dying->Cfg().ID(), SatMul(RankStep, BuffFrame::Para(*this, Name, 0)));
    const CharaConfig& lower = CharaConfigMgr::Instance().Get(lowerID);
    CheBase* created = engine->CreateChe(cell[0], cell[1], ChessType::Chara, false, &lower, nullptr, true);
    CheChara* newcomer = BuffFrame::CharaOf(created);
    // A second buff of the same class finds the cell taken: nothing came back, nothing to boost.
    if (newcomer != nullptr && engine->Kind() == EngineKind::Chess) {
        BaseBuffEffect* store = engine->EffectExecutor();
        if (store != nullptr) {
            // The newcomer fights with the bonuses the others received at battle start.
            store->ExecuteEffectProperty(newcomer, PropertyType::Atk);
            store->ExecuteEffectProperty(newcomer, PropertyType::MaxHP);
            store->ExecuteEffectProperty(newcomer, PropertyType::Speed);
        }
    }
    return true;
}

}  // namespace Velmont::ChessGame
