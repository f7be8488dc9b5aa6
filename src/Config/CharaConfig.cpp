/*
 * Builds a character row from a ten-field record, refusing an id whose digits could not be split
 * into camp, rank and class. Texts are kept as ids and looked up on each call.
 */
#include "Config/CharaConfig.h"

#include "BackFrame/Common/DataErrors.h"
#include "Config/CfgField.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using namespace Velmont::CfgField;

namespace {

// Camp, rank and class come from the id's digits, so the id must have exactly three.
int32_t CharaId(const Velmont::CsvRecord& iData) {
    RequireCount(iData, 10);
    const int32_t id = Int(iData, 0, "ID");
    // With 1123 the camp, id / 100, would come out as 11; with 45 it would be 0.
    if (id < 100 || id > 999) {
        throw Velmont::FieldError("0 (ID)", "a character id has three digits (camp, rank, class), got " +
                                                std::to_string(id));
    }
    return id;
}

}  // namespace

// CharaId runs first because id_ is the first member, so count and id are checked before the other
// fields are read.
CharaConfig::CharaConfig(const Velmont::CsvRecord& iData)
    : id_(CharaId(iData)),
      name_(Int(iData, 1, "Name")),
      des_(Int(iData, 2, "Des")),
      range_(Int(iData, 3, "Range")),
      atk_(Int(iData, 4, "Atk")),
      hp_(Int(iData, 5, "HP")),
      spd_(Int(iData, 6, "Spd")),
      nextID_(IntOr(iData, 7, "NextID", -1)),
      aSkls_(List(iData, 8, "ASkls")),
      sourceID_(Int(iData, 9, "SourceID")) {}

std::string CharaConfig::Name() const { return Velmont::CmnFuncForUI::GetGameString(name_); }

std::string CharaConfig::Des() const { return Velmont::CmnFuncForUI::GetGameString(des_); }
