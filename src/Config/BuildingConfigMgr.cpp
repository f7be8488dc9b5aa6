/*
 * Collects building rows by an id list or by an id threshold, as pointers.
 */
#include "Config/BuildingConfigMgr.h"

std::vector<const BuildingConfig*> BuildingConfigMgr::GetByCount(const std::vector<int32_t>& iList) const {
    std::vector<const BuildingConfig*> rows;
    rows.reserve(iList.size());
    for (int32_t id : iList) {
        rows.push_back(&Get(id));
    }
    return rows;
}

std::vector<const BuildingConfig*> BuildingConfigMgr::GetAll() const {
    // Id 100 itself is included; 99 is not.
    return Where([](const BuildingConfig& row) { return row.ID() >= 100; });
}
