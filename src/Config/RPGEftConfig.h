#pragma once

#include "BackFrame/Common/CmnFuncForBack.h"
#include "Config/RPGCmnCfg.h"

// A role-playing effect bought with gold (table "Csv/RPGEffect"): always active, never
// exclusive.
class RPGEftConfig : public RPGCmnCfg {
public:
    explicit RPGEftConfig(const Velmont::CsvRecord& iData);

private:
    static Columns Read(const Velmont::CsvRecord& iData);
};
