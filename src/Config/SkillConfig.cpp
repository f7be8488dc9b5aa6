/*
 * Maps a six-field skill record onto the shared Columns, which the base constructor then takes.
 */
#include "Config/SkillConfig.h"

#include "Config/CfgField.h"

using namespace Velmont::CfgField;

SkillConfig::SkillConfig(const Velmont::CsvRecord& iData) : RPGCmnCfg(Read(iData)) {}

RPGCmnCfg::Columns SkillConfig::Read(const Velmont::CsvRecord& iData) {
    // Must precede the reads by position below.
    RequireCount(iData, 6);
    Columns columns;
    columns.id = Int(iData, 0, "ID");
    columns.name = Int(iData, 1, "Name");
    columns.des = Int(iData, 2, "Des");
    columns.type = static_cast<Velmont::SkillType>(Int(iData, 3, "Type"));
    // The table has no limit column, so 0 is stored; SkillConfig's LmtCnt therefore does not mean
    // "zero uses".
    columns.lmtCnt = 0;
    columns.mutualExclusion = List(iData, 4, "MutualExclusion");
    columns.paras = List(iData, 5, "Paras");
    return columns;
}
