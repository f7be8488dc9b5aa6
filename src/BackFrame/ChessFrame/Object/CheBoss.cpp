/*
 * Gives a leader its active skills and decides what it does on a skill turn. Construction fills
 * activeSkill through random draws, and DoSkill later picks one of them to execute. On the easy
 * degree the pick is rationed by two counters: DoAttack raises atkCount, DoSkill raises
 * easySklCount, and a turn without a permitted skill becomes a normal attack. The draws share the
 * engine's random source, so changing their number or order changes the rest of a seeded game.
 */
#include "BackFrame/ChessFrame/Object/CheBoss.h"

#include <algorithm>
#include <memory>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Skill/SkillFactory.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/SkillConfigMgr.h"

namespace Velmont::ChessGame {

CheBoss::CheBoss(const CharaConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, int32_t iNewAtk, int32_t iNewHP,
                 int32_t iNewSpd, BaseEngine* iEngine)
    : CheChief(iCfg, iRowIdx, iColIdx, iNewAtk, iNewHP, iNewSpd, iEngine) {
    int32_t skills = 0;
    // In the story and wild engine a row of rank 5 takes 2 skills; rank 3 or lower gives 0 or
    // less, which AcquireActive ignores.
    switch (engine->Kind()) {
        case EngineKind::Chess:
            skills = Cfg().Rank() - 3;
            break;
        case EngineKind::RPG:
            skills = 3;
            break;
        default:
            break;
    }
    AcquireActive(skills);
    if (engine->Kind() == EngineKind::RPG) {
        // The avatar's properties are the player's own, not the row's: they replace the
        // construction's values exactly (its speed draw has been made all the same).
        attack = BaseProperty(iNewAtk, BattleEngine::MaxPptValue);
        hitPoint = BaseProperty(iNewHP, iNewHP);
        speed = BaseProperty(iNewSpd, BattleEngine::MaxSpdValue);
    }
}

void CheBoss::DoAttack(CheChara* iTarget, int32_t iDamage, bool iWithoutEffect, bool iExtraDmg) {
    CheChara::DoAttack(iTarget, iDamage, iWithoutEffect, iExtraDmg);
    atkCount = SatAdd(atkCount, 1);
}

void CheBoss::AcquireActive(int32_t iSklCount) {
    if (iSklCount <= 0) {
        return;
    }
    std::vector<int32_t> candidates = Cfg().ASkls();
    // The limit counts the skills already held, so a second call fills up to iSklCount instead of
    // adding that many.
    while (activeSkill.size() < static_cast<size_t>(iSklCount) && !candidates.empty()) {
        const int32_t index = engine->RandomCalculate(0, static_cast<int32_t>(candidates.size()));
        const int32_t skillID = candidates.at(static_cast<size_t>(index));
        // Removed before the id is judged, so a rejected id cannot be drawn again and the loop
        // ends even when no candidate fits.
        candidates.erase(candidates.begin() + index);
        const SkillConfig& row = SkillConfigMgr::Instance().Get(skillID);
        if (skillID < 100 || skillID > 123) {
            continue;
        }
        std::unique_ptr<BaseSkill> skill = MakeSkill(row, this);
        if (!skill) {
            continue;
        }
        // Both lists grow together, and only after a skill object exists, which keeps their
        // indexes parallel.
        activeSkill.push_back(engine->AdoptEffect(std::move(skill)));
        AllActive.push_back(&row);
    }
}

void CheBoss::RemovePositionAroundBoss(CellList& ioCells) const {
    const CellList footprint = engine->GetPosAsRect(rowIdx, colIdx, 1);
    // Going backwards, an erase shifts only cells that were already checked, so none is skipped.
    for (size_t i = ioCells.size(); i > 0; --i) {
        const Cell& cell = ioCells[i - 1];
        if (std::find(footprint.begin(), footprint.end(), cell) != footprint.end()) {
            ioCells.erase(ioCells.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
    }
}

std::optional<Cell> CheBoss::FindEmptyByBoss() {
    CellList cells = engine->GetEmpties();
    RemovePositionAroundBoss(cells);
    if (cells.empty()) {
        return std::nullopt;
    }
    const int32_t index = engine->RandomCalculate(0, static_cast<int32_t>(cells.size()));
    return cells.at(static_cast<size_t>(index));
}

void CheBoss::DoSkill(bool isEasy) {
    if (activeSkill.empty()) {
        return;
    }
    auto randomSkill = [&] {
        const int32_t index = engine->RandomCalculate(0, static_cast<int32_t>(activeSkill.size()));
        activeSkill.at(static_cast<size_t>(index))->Execute();
    };
    // Outside the easy rule the skill is used at once and easySklCount stays untouched.
    if (!isEasy) {
        randomSkill();
        return;
    }
    // With the limits 5 and 2, once five attacks are counted the next two easy calls use skills
    // and later ones attack.
    if (atkCount >= firstSklLmt && easySklCount < easySklLmt) {
        ++easySklCount;
        randomSkill();
        return;
    }
    // The battle engine is needed only for choosing a target, so the skill branches above work
    // without this check.
    BattleEngine* battle = engine->BtlEngine();
    if (battle == nullptr) {
        throw EngineError("CheBoss::DoSkill: boss " + std::to_string(id) + " fights without a battle engine");
    }
    DoAttack(battle->LockTarget(this, lockWay), Atk(), false, false);
}

}  // namespace Velmont::ChessGame
