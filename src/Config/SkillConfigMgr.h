/*
 * Gives the skill table its manager; besides the inherited lookup by id, it can list the passive
 * skills.
 */
#pragma once

#include <vector>

#include "Config/SkillConfig.h"
#include "Config/TableMgr.h"

class SkillConfigMgr : public TableMgr<SkillConfig, SkillConfigMgr> {
public:
    // The passive skills in file order.
    std::vector<const SkillConfig*> GetAllPassive() const;

private:
    friend class TableMgr<SkillConfig, SkillConfigMgr>;
    SkillConfigMgr() : TableMgr("Csv/Skill") {}
};
