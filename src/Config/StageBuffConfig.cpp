/*
 * Reads one stage modifier or upgrade from a four-field CSV record and builds its display texts on
 * request.
 */
#include "Config/StageBuffConfig.h"

#include "Config/CfgField.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

StageBuffConfig::StageBuffConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 4), Int(iData, 0, "ID"))),
      name_(Int(iData, 1, "Name")),
      des_(Int(iData, 2, "Des")),
      paras_(List(iData, 3, "Paras")) {}

std::string StageBuffConfig::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string StageBuffConfig::Des() const {
    namespace UI = Velmont::CmnFuncForUI;
    // The text is looked up first and filled afterwards, so the marks come from the string that
    // GetGameString returned.
    return UI::FillPlaceholders(UI::GetGameString(des_), paras_);
}
