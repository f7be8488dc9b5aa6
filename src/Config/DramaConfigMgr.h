#pragma once

#include <cstdint>

#include "Config/DramaConfig.h"
#include "Config/TableMgr.h"

class DramaConfigMgr : public TableMgr<DramaConfig, DramaConfigMgr> {
public:
    // The role-playing scene of a stage: walks the scenes 1000, 1001, ... while the table
    // has each of them and returns the first whose Paras entry 1 is iStgID; nullptr when
    // the walk reaches a missing id first.
    const DramaConfig* FindRPGStory(int32_t iStgID) const;

private:
    friend class TableMgr<DramaConfig, DramaConfigMgr>;
    DramaConfigMgr() : TableMgr("Csv/Drama") {}
};
