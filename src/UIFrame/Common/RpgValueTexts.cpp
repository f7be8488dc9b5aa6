/*
 * Formats the values of a progress record and writes each into its text, skipping texts that are
 * not bound. Gain does the splitting for whole numbers and speeds alike, with the number format
 * passed in as a function. ShowValues then adds units and percent signs behind the result, outside
 * the green markup.
 */
#include "UIFrame/Common/RpgValueTexts.h"

#include "BackFrame/Common/NumberRules.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

constexpr const char* kGainOpen = "\t<color=#82EF88> +";
constexpr const char* kGainClose = " </color>";

template <class Format>
std::string Gain(int64_t iValue, int64_t iAdded, Format iFormat) {
    if (iAdded == 0) return iFormat(iValue);
    // iValue already contains the gain, so it is taken off again for the first number: 120 with a
    // gain of 20 shows 100 and a green +20.
    return iFormat(iValue - iAdded) + kGainOpen + iFormat(iAdded) + kGainClose;
}

std::string Whole(int64_t iValue) { return std::to_string(iValue); }

// 1250 thousandths show as 1.25: up to three decimals, without trailing zeros.
std::string Speed(int64_t iValue) { return Velmont::FormatNumber(static_cast<double>(iValue) / 1000.0, "0.###"); }

void Show(const Platform::Handle<Platform::Text>& iText, const std::string& iContent) {
    if (Platform::Text* text = iText.Get()) text->SetText(iContent);
}

}  // namespace

std::string RpgValueTexts::GainText(int64_t iValue, int64_t iAdded) { return Gain(iValue, iAdded, Whole); }

std::string RpgValueTexts::SpeedGainText(int64_t iValue, int64_t iAdded) { return Gain(iValue, iAdded, Speed); }

void RpgValueTexts::ShowValues(const proto::RPGData& iData, const Gains& iGains) {
    Show(Atk, GainText(iData.atk(), iGains.atk));
    Show(HP, GainText(iData.hp(), iGains.hp));
    Show(Spd, SpeedGainText(iData.spd(), iGains.spd) + Velmont::CmnFuncForUI::GetGameString(kSpeedUnitText));
    Show(SklRate, GainText(iData.skl_rate(), iGains.sklRate) + "%");
    // A count, then points out of 100 in brackets, with the gain inside them: count 2 and 40
    // points without a gain show as 2(40/100).
    Show(PSklCt, std::to_string(iData.p_skl_ct()) + "(" + GainText(iData.p_skl_pt(), iGains.pSklPt) + "/100)");
    Show(StepCt, GainText(iData.step_ct(), iGains.stepCt));
    // This text is fed from comfort_step, unlike its neighbours, whose record fields match their
    // names.
    Show(ExStepCt, GainText(iData.comfort_step(), iGains.exStepCt));
    Show(CheAtk, GainText(iData.che_atk(), iGains.cheAtk) + "%");
    Show(CheSpd, GainText(iData.che_spd(), iGains.cheSpd) + "%");
    Show(CheHp, GainText(iData.che_hp(), iGains.cheHp) + "%");
}
