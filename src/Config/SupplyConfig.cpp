#include "Config/SupplyConfig.h"

#include "Config/CfgField.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

namespace {

// Every piece counts: a supply asks for one picked cell per entry, so "1||2" or an empty
// field is an error, not a shorter list.
std::vector<Velmont::SupplyTarget> Targets(const Velmont::CsvRecord& iData) {
    std::vector<Velmont::SupplyTarget> targets;
    for (int32_t value : StrictList(iData, 4, "Types")) {
        targets.push_back(static_cast<Velmont::SupplyTarget>(value));
    }
    return targets;
}

}  // namespace

SupplyConfig::SupplyConfig(const Velmont::CsvRecord& iData)
    : id_((RequireCount(iData, 8), Int(iData, 0, "ID"))),
      name_(Int(iData, 1, "Name")),
      des_(Int(iData, 2, "Des")),
      cost_(Int(iData, 3, "Cost")),
      types_(Targets(iData)),
      effectRange_(Int(iData, 5, "EffectRange")),
      coolDown_(Int(iData, 6, "CoolDown")),
      paras_(List(iData, 7, "Paras")) {}

std::string SupplyConfig::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string SupplyConfig::Des() const {
    namespace UI = Velmont::CmnFuncForUI;
    return UI::FillPlaceholders(UI::GetGameString(des_), paras_, effectRange_);
}
