#pragma once

#include <cstdint>
#include <vector>

#include "Config/BuffConfig.h"
#include "Config/TableMgr.h"

class BuffConfigMgr : public TableMgr<BuffConfig, BuffConfigMgr> {
public:
    // The effects a stage may offer: none when iEnable is false, otherwise each row whose
    // Related list is empty or shares an id with the stage's character pool.
    std::vector<const BuffConfig*> GetByStgID(bool iEnable, const std::vector<int32_t>& iRelatedChara) const;
    // Every row, the unique ones first, file order within each group.
    std::vector<const BuffConfig*> GetAll() const;

private:
    friend class TableMgr<BuffConfig, BuffConfigMgr>;
    BuffConfigMgr() : TableMgr("Csv/Buff") {}
};
