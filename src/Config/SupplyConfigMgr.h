#pragma once

#include <cstdint>
#include <vector>

#include "Config/SupplyConfig.h"
#include "Config/TableMgr.h"

class SupplyConfigMgr : public TableMgr<SupplyConfig, SupplyConfigMgr> {
public:
    // The first iCount rows in file order (all of them when the table is shorter, none for
    // a count below 1).
    std::vector<const SupplyConfig*> GetByCount(int32_t iCount) const;

private:
    friend class TableMgr<SupplyConfig, SupplyConfigMgr>;
    SupplyConfigMgr() : TableMgr("Csv/Supply") {}
};
