#include "UIFrame/GameRPG/ResultPptChecker.h"

#include <functional>

#include "BackFrame/Common/NumberRules.h"
#include "PB/GameParameter.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

constexpr const char* kGainOpen = "\t<color=#82EF88> +";
constexpr const char* kGainClose = " </color>";

std::string Gain(int64_t iValue, int64_t iAdded, const std::function<std::string(int64_t)>& iFormat) {
    if (iAdded == 0) return iFormat(iValue);
    return iFormat(iValue - iAdded) + kGainOpen + iFormat(iAdded) + kGainClose;
}

std::string Whole(int64_t iValue) { return std::to_string(iValue); }

std::string Speed(int64_t iValue) {
    return Velmont::FormatNumber(static_cast<double>(iValue) / 1000.0, "0.###");
}

void Show(const Platform::Handle<Platform::Text>& iText, const std::string& iContent) {
    if (Platform::Text* text = iText.Get()) text->SetText(iContent);
}

}  // namespace

std::string ResultPptChecker::GainText(int64_t iValue, int64_t iAdded) { return Gain(iValue, iAdded, Whole); }

std::string ResultPptChecker::SpeedGainText(int64_t iValue, int64_t iAdded) { return Gain(iValue, iAdded, Speed); }

void ResultPptChecker::ResetData(const StageBuffConfig& iCfg) {
    const int32_t value = iCfg.Paras().empty() ? 0 : iCfg.Paras().front();
    switch (iCfg.ID()) {
        case 100: addAtk = Velmont::SatAdd(addAtk, value); break;
        case 101: addHp = Velmont::SatAdd(addHp, value); break;
        case 102: addSpd = Velmont::SatAdd(addSpd, value); break;
        case 103: addSklRate = Velmont::SatAdd(addSklRate, value); break;
        case 104: addPSklPt = Velmont::SatAdd(addPSklPt, value); break;
        case 105: addStepCt = Velmont::SatAdd(addStepCt, value); break;
        case 106: addCheAtk = Velmont::SatAdd(addCheAtk, value); break;
        case 107: addCheHp = Velmont::SatAdd(addCheHp, value); break;
        case 108: addCheSpd = Velmont::SatAdd(addCheSpd, value); break;
        default: break;
    }
}

void ResultPptChecker::SetPanel(const std::vector<const StageBuffConfig*>& iList, bool iVictory) {
    // A panel shown twice would otherwise count the same choices twice.
    addAtk = addSpd = addHp = addSklRate = addPSklPt = addStepCt = addCheAtk = addCheSpd = addCheHp = 0;
    for (const StageBuffConfig* row : iList) {
        if (row != nullptr) ResetData(*row);
    }
    const proto::RPGData& data = GameParameter::Instance().playerData.rpg_data();
    Show(Atk, GainText(data.atk(), addAtk));
    Show(HP, GainText(data.hp(), addHp));
    Show(Spd, SpeedGainText(data.spd(), addSpd) + Velmont::CmnFuncForUI::GetGameString(kSpeedUnitText));
    Show(SklRate, GainText(data.skl_rate(), addSklRate) + "%");
    Show(PSklCt, std::to_string(data.p_skl_ct()) + "(" + GainText(data.p_skl_pt(), addPSklPt) + "/100)");
    Show(StepCt, GainText(data.step_ct(), addStepCt));
    Show(CheAtk, GainText(data.che_atk(), addCheAtk) + "%");
    Show(CheSpd, GainText(data.che_spd(), addCheSpd) + "%");
    Show(CheHp, GainText(data.che_hp(), addCheHp) + "%");
    const int64_t rest = data.comfort_step();
    Show(ExStepCt, iVictory ? std::to_string(rest) : GainText(rest, kDefeatRestSteps));
}
