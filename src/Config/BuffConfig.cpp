/*
 * Turns a nine-field record into a row that stores text ids, so name and description are looked up
 * on each call.
 */
#include "Config/BuffConfig.h"

#include "Config/CfgField.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

// id_ is declared first, so the count check in its initialiser runs before any field is read.
BuffConfig::BuffConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 9), Int(iData, 0, "ID"))),
      name_(Int(iData, 1, "Name")),
      des_(Int(iData, 2, "Des")),
      keywords_(List(iData, 3, "Keywords")),
      camp_(static_cast<proto::Camp>(Int(iData, 4, "Camp"))),
      unique_(Bool(iData, 5, "Unique")),
      related_(List(iData, 6, "Related")),
      mutualExclusion_(List(iData, 7, "MutualExclusion")),
      paras_(List(iData, 8, "Paras")) {}

std::string BuffConfig::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string BuffConfig::Des() const {
    namespace UI = Velmont::CmnFuncForUI;
    return UI::FillPlaceholders(UI::GetGameString(des_), paras_);
}
