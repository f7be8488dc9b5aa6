/*
 * Maps a five-field effect record onto the shared Columns, which the base constructor then takes.
 */
#include "Config/RPGEftConfig.h"

#include "Config/CfgField.h"

using namespace Velmont::CfgField;

// Read is static because it runs before the base object exists.
RPGEftConfig::RPGEftConfig(const Velmont::CsvRecord& iData) : RPGCmnCfg(Read(iData)) {}

RPGCmnCfg::Columns RPGEftConfig::Read(const Velmont::CsvRecord& iData) {
    RequireCount(iData, 5);
    Columns columns;
    columns.id = Int(iData, 0, "ID");
    columns.name = Int(iData, 1, "Name");
    columns.des = Int(iData, 2, "Des");
    // The table has no type column, so the value is fixed here; mutualExclusion simply stays
    // empty.
    columns.type = Velmont::SkillType::Active;
    columns.lmtCnt = Int(iData, 3, "LmtCnt");
    columns.paras = List(iData, 4, "Paras");
    return columns;
}
