/*
 * Turns the player's career record into highlighted lines and writes them into the panel's texts.
 * CareerLines builds the strings without touching the panel, and ShowCareer pairs them with the
 * text handles by index, so the two arrays must keep the same order.
 */
#include "UIFrame/MainMenu/Ctrler/CareerCtrler.h"

#include <cstdint>

#include "BackFrame/Common/NumberRules.h"
#include "PB/GameParameter.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

// Unit texts.
constexpr int kTimes = 148;
constexpr int kTotal = 149;
constexpr int kResources = 150;
constexpr int kCells = 151;
constexpr int kPerSecond = 108;

// The colour tags enclose the value alone, so the unit keeps the text's own colour. A unit of 0
// means none: Line("12", 0) gives just the tagged 12, while kTimes appends game string 148 after
// the closing tag.
std::string Line(const std::string& iValue, int iUnit) {
    std::string line = std::string(CareerCtrler::kValueOpen) + iValue + CareerCtrler::kValueClose;
    if (iUnit > 0) line += Velmont::CmnFuncForUI::GetGameString(iUnit);
    return line;
}

std::string Line(uint32_t iValue, int iUnit) { return Line(std::to_string(iValue), iUnit); }

}  // namespace

// The position of a line decides which text shows it. A stored speed of 1500 is divided by 1000
// and appears as 1.5 before its unit.
std::array<std::string, CareerCtrler::kLineCount> CareerCtrler::CareerLines(const proto::UserCareer& iCareer) {
    return {
        Line(iCareer.supply_count(), kTimes),
        Line(iCareer.building_count(), kTotal),
        Line(iCareer.effect_count(), kTotal),
        Line(iCareer.defeat_bk_count(), kTimes),
        Line(iCareer.defeat_dg_count(), kTimes),
        Line(iCareer.chara_cps_count(), kTotal),
        Line(iCareer.rsrc_cps_count(), kTotal),
        Line(iCareer.rsrc_get_count(), kResources),
        Line(iCareer.most_attack(), 0),
        Line(iCareer.most_maxhp(), 0),
        // Speed is kept in thousandths.
        Line(Velmont::FormatNumber(static_cast<double>(iCareer.most_speed()) / 1000.0, "0.#"), kPerSecond),
        Line(iCareer.most_armor(), 0),
        Line(iCareer.most_rest_step(), 0),
        Line(iCareer.most_compose_count(), 0),
        Line(iCareer.most_combo_count(), 0),
        Line(iCareer.most_move_range(), kCells),
        Line(iCareer.most_same_effect_count(), 0),
    };
}

void CareerCtrler::Awake() { ShowCareer(); }

void CareerCtrler::ShowCareer() {
    const std::array<std::string, kLineCount> lines = CareerLines(GameParameter::Instance().playerData.career());
    // Same order as CareerLines; swapping two entries here would show a value under the wrong
    // heading.
    const std::array<Platform::Text*, kLineCount> texts{
        Supply.Get(),     Building.Get(),  BtlEft.Get(),      DefeatBK.Get(),    DefeatDG.Get(),   CharaChess.Get(),
        RsrcChess.Get(),  RsrcGet.Get(),   MostAtk.Get(),     MostHP.Get(),      MostSpd.Get(),    MostArmor.Get(),
        MaxRestStep.Get(), MaxConflate.Get(), MaxCombo.Get(), MaxMoveRange.Get(), MaxSameBtlEft.Get()};
    for (int i = 0; i < kLineCount; ++i) {
        // A text that is not bound is skipped without shifting the lines after it.
        if (texts[static_cast<size_t>(i)] != nullptr) texts[static_cast<size_t>(i)]->SetText(lines[static_cast<size_t>(i)]);
    }
}
