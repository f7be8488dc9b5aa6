#pragma once

#include <cstdint>

#include "Config/StageConfig.h"
#include "Config/TableMgr.h"

class StageConfigMgr : public TableMgr<StageConfig, StageConfigMgr> {
public:
    // Stages of the same hundred as iId (the run iId belongs to).
    int32_t GetStageCount(int32_t id) const;
    // Whether the table has a stage with this id.
    bool CheckStage(int64_t id) const;

private:
    friend class TableMgr<StageConfig, StageConfigMgr>;
    StageConfigMgr() : TableMgr("Csv/Stage") {}
};
