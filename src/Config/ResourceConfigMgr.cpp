/*
 * Selects resources by rank: one step up from a given row, or all rows up to a maximum.
 */
#include "Config/ResourceConfigMgr.h"

#include <limits>

const ResourceConfig& ResourceConfigMgr::GetRank2(const ResourceConfig& iOldCfg) const {
    if (iOldCfg.Rank() != 1) {
        return iOldCfg;
    }
    // Tested before adding, since the sum would overflow; the wider type lets the error name the
    // id that was wanted.
    if (iOldCfg.ID() == std::numeric_limits<int32_t>::max()) {
        throw Velmont::MissingIdError(ResourcePath(), static_cast<long long>(iOldCfg.ID()) + 1);
    }
    return Get(iOldCfg.ID() + 1);
}

std::vector<const ResourceConfig*> ResourceConfigMgr::GetAll(int32_t iMaxRank) const {
    return Where([&](const ResourceConfig& row) { return row.Rank() <= iMaxRank; });
}
