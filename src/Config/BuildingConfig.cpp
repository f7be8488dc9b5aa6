/*
 * Turns a seven-field record into a building row whose texts are looked up by id on each call.
 */
#include "Config/BuildingConfig.h"

#include "Config/CfgField.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

// The count check sits in the initialiser of id_, the first member, so it precedes every field
// read.
BuildingConfig::BuildingConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 7), Int(iData, 0, "ID"))),
      name_(Int(iData, 1, "Name")),
      des_(Int(iData, 2, "Des")),
      cost_(Int(iData, 3, "Cost")),
      limit_(Int(iData, 4, "Limit")),
      effectRange_(Int(iData, 5, "EffectRange")),
      paras_(List(iData, 6, "Paras")) {}

std::string BuildingConfig::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string BuildingConfig::Des() const {
    namespace UI = Velmont::CmnFuncForUI;
    return UI::FillPlaceholders(UI::GetGameString(des_), paras_, effectRange_);
}
