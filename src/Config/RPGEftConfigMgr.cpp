/*
 * Lists the whole effect table by giving Where a test that accepts each row.
 */
#include "Config/RPGEftConfigMgr.h"

std::vector<const RPGEftConfig*> RPGEftConfigMgr::GetAll() const {
    return Where([](const RPGEftConfig&) { return true; });
}
