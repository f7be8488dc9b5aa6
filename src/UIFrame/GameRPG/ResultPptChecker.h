#pragma once

// The role-playing result's summary: each value of the player's role-playing progress, with
// what the upgrades chosen on this result panel added to it in green.

#include <cstdint>
#include <string>
#include <vector>

#include "Config/StageBuffConfig.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class ResultPptChecker : public Platform::Component {
public:
    Platform::Handle<Platform::Text> Atk;
    Platform::Handle<Platform::Text> Spd;
    Platform::Handle<Platform::Text> HP;
    Platform::Handle<Platform::Text> SklRate;
    Platform::Handle<Platform::Text> PSklCt;
    Platform::Handle<Platform::Text> StepCt;
    Platform::Handle<Platform::Text> ExStepCt;
    Platform::Handle<Platform::Text> CheAtk;
    Platform::Handle<Platform::Text> CheSpd;
    Platform::Handle<Platform::Text> CheHp;

    // What the chosen upgrades added, per value.
    int32_t addAtk = 0;
    int32_t addSpd = 0;
    int32_t addHp = 0;
    int32_t addSklRate = 0;
    int32_t addPSklPt = 0;
    int32_t addStepCt = 0;
    int32_t addCheAtk = 0;
    int32_t addCheSpd = 0;
    int32_t addCheHp = 0;

    // Rest steps the role-playing engine adds after a lost fight.
    static constexpr int32_t kDefeatRestSteps = 10;
    static constexpr int kSpeedUnitText = 108;

    // Fills the texts from the record's values and the upgrades iList chose since the panel
    // opened (the whole list: the sums start from nothing on every call).
    void SetPanel(const std::vector<const StageBuffConfig*>& iList, bool iVictory);
    // Adds one chosen upgrade to its sum; rows that upgrade nothing are ignored.
    void ResetData(const StageBuffConfig& iCfg);

    // The value V alone without a gain A, else "(V - A)\t<color=#82EF88> +A </color>"; the speed
    // form shows both numbers in thousandths ("0.###").
    static std::string GainText(int64_t iValue, int64_t iAdded);
    static std::string SpeedGainText(int64_t iValue, int64_t iAdded);

    static void Fields(Platform::Layout::FieldList<ResultPptChecker>& f) {
        f.Bind("Atk", &ResultPptChecker::Atk)
            .Bind("Spd", &ResultPptChecker::Spd)
            .Bind("HP", &ResultPptChecker::HP)
            .Bind("SklRate", &ResultPptChecker::SklRate)
            .Bind("PSklCt", &ResultPptChecker::PSklCt)
            .Bind("StepCt", &ResultPptChecker::StepCt)
            .Bind("ExStepCt", &ResultPptChecker::ExStepCt)
            .Bind("CheAtk", &ResultPptChecker::CheAtk)
            .Bind("CheSpd", &ResultPptChecker::CheSpd)
            .Bind("CheHp", &ResultPptChecker::CheHp);
    }
};
