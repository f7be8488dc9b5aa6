/*
 * Gives the effect table its manager and adds a full listing to the lookup by id inherited from
 * TableMgr.
 */
#pragma once

#include <vector>

#include "Config/RPGEftConfig.h"
#include "Config/TableMgr.h"

class RPGEftConfigMgr : public TableMgr<RPGEftConfig, RPGEftConfigMgr> {
public:
    // Every row in file order.
    std::vector<const RPGEftConfig*> GetAll() const;

private:
    friend class TableMgr<RPGEftConfig, RPGEftConfigMgr>;
    RPGEftConfigMgr() : TableMgr("Csv/RPGEffect") {}
};
