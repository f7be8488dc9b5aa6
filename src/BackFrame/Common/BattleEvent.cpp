/*
 * Stores a battle event with its typed extras, writes those extras as text and raises the errors
 * for an extra that is missing or of another kind. kKindNames names a kind by its index in the
 * EventValue variant, while ValueText picks the text by type. A new alternative in the variant
 * therefore needs both a name and a branch.
 */
#include "BackFrame/Common/BattleEvent.h"

#include <array>
#include <charconv>
#include <string_view>

#include "BackFrame/Common/EngineError.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "Config/DramaConfig.h"
#include "Config/RPGCmnCfg.h"
#include "Config/SkillConfig.h"
#include "Config/SupplyConfig.h"

namespace Velmont {
namespace {

// The order must match the alternatives of EventValue, since the variant's index picks the name.
// The size comes from the variant too: one name too many fails to compile, but one too few leaves
// an empty name at the end.
constexpr std::array<std::string_view, std::variant_size_v<EventValue>> kKindNames = {
    "null",
    "int",
    "uint",
    "float",
    "bool",
    "string",
    "RsrcType",
    "StageDegree",
    "CellList",
    "DramaConfig*",
    "BuffConfig*",
    "SupplyConfig*",
    "BuildingConfig*",
    "SkillConfig*",
    "RPGCmnCfg*",
    "BuffConfig list",
    "RPGCmnCfg list",
    "Board*",
    "BaseSupply list*",
    "BuildingConfig list*",
    "SkillConfig list*",
    "BaseSupply*",
    "CheBldng*",
};

// A Drama row with ID 7 gives "Drama#7", a null pointer "Drama:null".
template <class Row>
std::string RowText(std::string_view iTable, const Row* iRow) {
    return std::string(iTable) + (iRow == nullptr ? std::string(":null") : "#" + std::to_string(iRow->ID()));
}

// Rows 3, null and 5 of Buff give "Buff[#3,null,#5]"; an empty list gives "Buff[]".
template <class Row>
std::string RowsText(std::string_view iTable, const std::vector<const Row*>& iRows) {
    std::string text = std::string(iTable) + "[";
    for (std::size_t i = 0; i < iRows.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += iRows[i] == nullptr ? std::string("null") : "#" + std::to_string(iRows[i]->ID());
    }
    return text + "]";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 0.5 gives "0.5f" and 1 gives "1f".
std::string FloatText(float iValue) {
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), iValue);
    if (ec != std::errc()) {
        return "?f";
    }
    // to_chars adds no terminator, so the returned end sets the length.
    return std::string(buffer.data(), end) + "f";
}

// Suffixes and quotes keep the kinds apart: 3 is "3" as an int, "3u" as a uint, "3f" as a float
// and "3" in quotes as a string.
std::string ValueText(const EventValue& iValue) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, int32_t>) {
                return std::to_string(value);
            } else if constexpr (std::is_same_v<T, uint32_t>) {
                return std::to_string(value) + "u";
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatText(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Nothing is escaped, so a quote inside the value stays as it is.
                return "\"" + value + "\"";
            } else if constexpr (std::is_same_v<T, RsrcType>) {
                return "RsrcType(" + std::to_string(static_cast<int32_t>(value)) + ")";
            } else if constexpr (std::is_same_v<T, proto::StageDegree>) {
                return "StageDegree(" + std::to_string(static_cast<int32_t>(value)) + ")";
            } else if constexpr (std::is_same_v<T, CellList>) {
                // The cells (1, 2) and (3, 4) give "[[1,2],[3,4]]".
                std::string text = "[";
                for (std::size_t i = 0; i < value.size(); ++i) {
                    text += (i > 0 ? ",[" : "[") + std::to_string(value[i][0]) + "," + std::to_string(value[i][1]) + "]";
                }
                return text + "]";
            } else if constexpr (std::is_same_v<T, const DramaConfig*>) {
                return RowText("Drama", value);
            } else if constexpr (std::is_same_v<T, const BuffConfig*>) {
                return RowText("Buff", value);
            } else if constexpr (std::is_same_v<T, const SupplyConfig*>) {
                return RowText("Supply", value);
            } else if constexpr (std::is_same_v<T, const BuildingConfig*>) {
                return RowText("Building", value);
            } else if constexpr (std::is_same_v<T, const SkillConfig*>) {
                return RowText("Skill", value);
            } else if constexpr (std::is_same_v<T, const RPGCmnCfg*>) {
                return RowText("RPGCmn", value);
            } else if constexpr (std::is_same_v<T, std::vector<const BuffConfig*>>) {
                return RowsText("Buff", value);
            } else if constexpr (std::is_same_v<T, std::vector<const RPGCmnCfg*>>) {
                return RowsText("RPGCmn", value);
            } else if constexpr (std::is_same_v<T, const ChessGame::Board*>) {
                return value == nullptr ? "Board:null" : "Board";
            } else if constexpr (std::is_same_v<T, const std::vector<ChessGame::BaseSupply*>*>) {
                // The extra points to the list instead of holding a copy, so this is the count
                // when the text is made, not when the event was appended. The list must still
                // exist then.
                return value == nullptr ? "Supplies:null" : "Supplies(" + std::to_string(value->size()) + ")";
            } else if constexpr (std::is_same_v<T, const std::vector<const BuildingConfig*>*>) {
                return value == nullptr ? "Buildings:null" : RowsText("Building", *value);
            } else if constexpr (std::is_same_v<T, const std::vector<const SkillConfig*>*>) {
                return value == nullptr ? "Skills:null" : RowsText("Skill", *value);
            } else if constexpr (std::is_same_v<T, ChessGame::BaseSupply*>) {
                return value == nullptr ? "Supply:null" : "Supply";
            } else {
                // Reached by the one kind without a branch above. A new alternative that has no
                // branch lands here and stops the build.
                static_assert(std::is_same_v<T, ChessGame::CheBldng*>, "every kind needs a text");
                return value == nullptr ? "CheBldng:null" : "CheBldng";
            }
        },
        iValue);
}

}  // namespace

std::string EventValueKindName(std::size_t iIndex) {
    // Also covers the index of a valueless variant, variant_npos, which lies past any table.
    if (iIndex >= kKindNames.size()) {
        return "unknown kind " + std::to_string(iIndex);
    }
    return std::string(kKindNames[iIndex]);
}

// The extras are taken by value and moved in, so a caller's temporary list is not copied.
BattleEvent::BattleEvent(ChessGame::CheBase* iSource, ChessGame::CheBase* iTarget, float iDelay, BtlEvtType iType,
                         EventExtras iExtras)
    : source_(iSource), target_(iTarget), type_(iType), delay_(iDelay), extras_(std::move(iExtras)) {}

// Indexes count from 0: asking an event with two extras for a third int reports "no extra 2 (of 2)
// to read as int".
void BattleEvent::ThrowMissingExtra(std::size_t iIndex, std::size_t iWanted) const {
    throw EngineError("event " + BtlEvtTypeName(type_) + ": no extra " + std::to_string(iIndex) + " (of " +
                      std::to_string(extras_.size()) + ") to read as " + EventValueKindName(iWanted));
}

// iIndex must lie inside extras_, because the stored kind is read without a bounds check;
// ThrowMissingExtra handles an index past the end. iWanted is a variant index, not a position in
// the list.
void BattleEvent::ThrowWrongExtra(std::size_t iIndex, std::size_t iWanted) const {
    throw EngineError("event " + BtlEvtTypeName(type_) + ": extra " + std::to_string(iIndex) + " holds " +
                      EventValueKindName(extras_[iIndex].index()) + ", read as " + EventValueKindName(iWanted));
}

// An int 2 and a bool true give "[2, true]", no extras "[]". The space after the comma sets extras
// apart from the items of a nested list, which have none.
std::string BattleEvent::ExtrasText() const {
    std::string text = "[";
    for (std::size_t i = 0; i < extras_.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += ValueText(extras_[i]);
    }
    return text + "]";
}

}  // namespace Velmont
