/*
 * Sets up what boss skills have in common and announces them by name.
 */
#include "BackFrame/BattleFrame/Skill/BaseSkill.h"

#include <string>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/EngineError.h"
#include "Config/SkillConfig.h"

namespace Velmont::ChessGame {

namespace {

// Runs while the effect base is being built, so a null boss throws before its engine is read.
BaseEngine* EngineOf(const SkillConfig& iCfg, CheBoss* iOwner) {
    if (iOwner == nullptr) {
        throw EngineError("BaseSkill: skill " + std::to_string(iCfg.ID()) + " made without a boss");
    }
    return iOwner->engine;
}

}  // namespace

// cfg keeps the row's address, so the row must outlive the skill.
BaseSkill::BaseSkill(const SkillConfig& iCfg, CheBoss* iOwner)
    : BaseEffect(iOwner, iCfg.Paras(), EngineOf(iCfg, iOwner)), cfg(&iCfg), self(iOwner) {}

void BaseSkill::Execute() {
    engine->AppendEvent(self, nullptr, 0.0f, BtlEvtType::SkillName, {EvStr(cfg->Name())});
}

}  // namespace Velmont::ChessGame
