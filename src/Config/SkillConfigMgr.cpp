/*
 * Filters the skill table down to its passive rows, judged by the Type column.
 */
#include "Config/SkillConfigMgr.h"

std::vector<const SkillConfig*> SkillConfigMgr::GetAllPassive() const {
    return Where([](const SkillConfig& row) { return row.Type() == Velmont::SkillType::Passive; });
}
