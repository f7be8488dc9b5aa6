#pragma once

#include <cstdint>
#include <vector>

#include "Config/ResourceConfig.h"
#include "Config/TableMgr.h"

class ResourceConfigMgr : public TableMgr<ResourceConfig, ResourceConfigMgr> {
public:
    // A rank-1 resource's next rank (the row id + 1, which must exist); otherwise iOldCfg.
    const ResourceConfig& GetRank2(const ResourceConfig& iOldCfg) const;
    std::vector<const ResourceConfig*> GetAll(int32_t iMaxRank) const;

private:
    friend class TableMgr<ResourceConfig, ResourceConfigMgr>;
    ResourceConfigMgr() : TableMgr("Csv/Resource") {}
};
