#pragma once

#include <vector>

#include "Config/StageBuffConfig.h"
#include "Config/TableMgr.h"

class StageBuffConfigMgr : public TableMgr<StageBuffConfig, StageBuffConfigMgr> {
public:
    // false: the stage modifiers (ids below 100). true: the role-playing upgrades (ids of 100
    // and more) that the player's current role-playing values still allow.
    std::vector<const StageBuffConfig*> GetAll(bool iRPGMode) const;

private:
    friend class TableMgr<StageBuffConfig, StageBuffConfigMgr>;
    StageBuffConfigMgr() : TableMgr("Csv/StageBuff") {}
};
