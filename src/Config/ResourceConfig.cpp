/*
 * Reads one resource piece from a seven-field CSV record and supplies its display texts.
 */
#include "Config/ResourceConfig.h"

#include "Config/CfgField.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

// Name and Des are read as integers: they are string ids, resolved by GetGameString only when a
// text is asked for.
ResourceConfig::ResourceConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 7), Int(iData, 0, "ID"))),
      name_(Int(iData, 1, "Name")),
      des_(Int(iData, 2, "Des")),
      range_(Int(iData, 3, "Range")),
      rank_(Int(iData, 4, "Rank")),
      nextID_(Int(iData, 5, "NextID")),
      sourceID_(Int(iData, 6, "SourceID")) {}

std::string ResourceConfig::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string ResourceConfig::Des() const { return Velmont::CmnFuncForUI::GetGameString(des_); }
