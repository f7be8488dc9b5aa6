#pragma once

#include <cstdint>
#include <vector>

#include "Config/BuildingConfig.h"
#include "Config/TableMgr.h"

class BuildingConfigMgr : public TableMgr<BuildingConfig, BuildingConfigMgr> {
public:
    // The rows of these ids in the given order, repeats kept; a missing id throws.
    std::vector<const BuildingConfig*> GetByCount(const std::vector<int32_t>& iList) const;
    // The buildings a player can own: ids of 100 and more.
    std::vector<const BuildingConfig*> GetAll() const;

private:
    friend class TableMgr<BuildingConfig, BuildingConfigMgr>;
    BuildingConfigMgr() : TableMgr("Csv/Building") {}
};
