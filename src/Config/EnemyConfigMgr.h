/*
 * Binds the enemy wave rows to their table path; loading and lookup come from TableMgr.
 */
#pragma once

#include "Config/EnemyConfig.h"
#include "Config/TableMgr.h"

class EnemyConfigMgr : public TableMgr<EnemyConfig, EnemyConfigMgr> {
private:
    friend class TableMgr<EnemyConfig, EnemyConfigMgr>;
    EnemyConfigMgr() : TableMgr("Csv/Enemy") {}
};
