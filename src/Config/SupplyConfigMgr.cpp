/*
 * Returns the leading rows of the supply table.
 */
#include "Config/SupplyConfigMgr.h"

#include <algorithm>

std::vector<const SupplyConfig*> SupplyConfigMgr::GetByCount(int32_t iCount) const {
    // Negative counts become 0 before the cast, since -1 as size_t would be a huge number.
    const size_t count = std::min(static_cast<size_t>(std::max(iCount, 0)), allKeys.size());
    std::vector<const SupplyConfig*> rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        rows.push_back(&Get(allKeys[i]));
    }
    return rows;
}
