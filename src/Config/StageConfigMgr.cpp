/*
 * Answers questions about which stage ids the table holds.
 */
#include "Config/StageConfigMgr.h"

#include <limits>

int32_t StageConfigMgr::GetStageCount(int32_t id) const {
    int32_t count = 0;
    for (int32_t key : allKeys) {
        // Integer division groups ids by hundred: for id 203, the keys 200 to 299 all give 2 and
        // are counted.
        if (key / 100 == id / 100) {
            ++count;
        }
    }
    return count;
}

bool StageConfigMgr::CheckStage(int64_t id) const {
    // Rejected before the cast, which could otherwise turn a large id into one the table has.
    if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    return Contains(static_cast<int32_t>(id));
}
