/*
 * Equips a wave leader with random passive skills when it is built for a hard stage of the Chess
 * engine. The whole set is drawn first, and each skill is then applied in the order drawn. A skill
 * either changes the targeting rule at once or becomes a buff made by the engine's effect store,
 * so that store must exist before such a leader is constructed.
 */
#include "BackFrame/ChessFrame/Object/CheChief.h"

#include <algorithm>
#include <string>

#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/Common/EngineError.h"
#include "Config/CharaConfig.h"
#include "Config/SkillConfigMgr.h"

namespace Velmont::ChessGame {

CheChief::CheChief(const CharaConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, int32_t iNewATK, int32_t iNewHP,
                   int32_t iNewSpd, BaseEngine* iEngine)
    : CheChara(iCfg, iRowIdx, iColIdx, 1.0, iNewATK, iNewHP, iNewSpd, iEngine) {
    if (engine->Kind() == EngineKind::Chess && engine->StgDegree() == proto::SD_Hard) {
        AcquirePassive();
    }
}

void CheChief::AcquirePassive() {
    std::vector<const SkillConfig*> candidates = SkillConfigMgr::Instance().GetAllPassive();
    if (candidates.empty()) {
        throw EngineError("CheChief::AcquirePassive: leader " + std::to_string(id) +
                          " must take a passive skill, and the Skill table has no passive row");
    }
    std::vector<const SkillConfig*> taken;
    // Ranks up to 3 give one skill, rank 5 gives three.
    const size_t wanted = static_cast<size_t>(std::max(1, Cfg().Rank() - 2));
    // The first draw needs no test because an empty pool has already thrown. Exclusions can empty
    // the pool early, and the leader then takes fewer skills than wanted.
    do {
        const int32_t index = engine->RandomCalculate(0, static_cast<int32_t>(candidates.size()));
        const SkillConfig* pick = candidates.at(static_cast<size_t>(index));
        taken.push_back(pick);
        candidates.erase(candidates.begin() + index);
        // The pick points at the table row, not into the pool, so it stays usable after the erase.
        // Removing its exclusions now keeps later draws from clashing with it.
        for (int32_t excluded : pick->MutualExclusion()) {
            auto it = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const SkillConfig* row) { return row->ID() == excluded; });
            if (it != candidates.end()) {
                candidates.erase(it);
            }
        }
    } while (taken.size() < wanted && !candidates.empty());

    for (const SkillConfig* row : taken) {
        ExecutePassive(*row);
    }
}

void CheChief::ExecutePassive(const SkillConfig& iCfg) {
    AllPassive.push_back(&iCfg);
    const int32_t passive = iCfg.ID();
    BuffTiming timing;
    switch (passive) {
        case 1:
        case 2:
        case 3: {
            const std::vector<int32_t>& paras = iCfg.Paras();
            // A row without parameters gives -1, which is LockChara::None: no target.
            ChangeProperty(paras.empty() ? -1 : paras.front(), PropertyType::LockWay);
            return;
        }
        case 4:
        case 5:
            timing = BuffTiming::NPCFirstMove;
            break;
        case 6:
        case 7:
        case 8:
            timing = BuffTiming::NPCKillOver;
            break;
        case 9:
        case 10:
            timing = BuffTiming::NPCDoubleHit;
            break;
        default:
            // An unlisted skill stays recorded in AllPassive but has no effect.
            return;
    }
    BaseBuffEffect* store = engine->EffectExecutor();
    if (store == nullptr) {
        throw EngineError("CheChief::ExecutePassive: leader " + std::to_string(id) + " takes passive " +
                          std::to_string(passive) + ", and the board engine has no effect store");
    }
    store->CreateBuff(this, passive, timing, -1, -1, iCfg.Paras());
}

}  // namespace Velmont::ChessGame
