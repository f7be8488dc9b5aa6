#pragma once

#include "BackFrame/Common/CmnFuncForBack.h"
#include "Config/RPGCmnCfg.h"

// A boss's active skill or a passive skill (table "Csv/Skill"); no use limit.
class SkillConfig : public RPGCmnCfg {
public:
    explicit SkillConfig(const Velmont::CsvRecord& iData);

private:
    static Columns Read(const Velmont::CsvRecord& iData);
};
