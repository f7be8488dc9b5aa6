/*
 * Selects buff rows for a stage's offers or for a full listing, in both cases by filtering through
 * the inherited Where.
 */
#include "Config/BuffConfigMgr.h"

#include <algorithm>

std::vector<const BuffConfig*> BuffConfigMgr::GetByStgID(bool iEnable,
                                                         const std::vector<int32_t>& iRelatedChara) const {
    if (!iEnable) {
        return {};
    }
    return Where([&](const BuffConfig& row) {
        const auto& related = row.Related();
        // A row without related ids passes even when the stage's pool is empty.
        return related.empty() || std::any_of(related.begin(), related.end(), [&](int32_t id) {
                   return std::find(iRelatedChara.begin(), iRelatedChara.end(), id) != iRelatedChara.end();
               });
    });
}

std::vector<const BuffConfig*> BuffConfigMgr::GetAll() const {
    std::vector<const BuffConfig*> rows = Where([](const BuffConfig&) { return true; });
    // A plain partition could shuffle the rows inside each group.
    std::stable_partition(rows.begin(), rows.end(), [](const BuffConfig* row) { return row->Unique(); });
    return rows;
}
