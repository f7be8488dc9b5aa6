#pragma once

// The role-playing result's summary: each value of the player's role-playing progress, with
// what the upgrades chosen on this result panel added to it in green.

#include <cstdint>
#include <vector>

#include "Config/StageBuffConfig.h"
#include "Platform/Core/Component.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/RpgValueTexts.h"

class ResultPptChecker : public Platform::Component, public RpgValueTexts {
public:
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

    // Fills the texts from the record's values and the upgrades iList chose since the panel
    // opened (the whole list: the sums start from nothing on every call).
    void SetPanel(const std::vector<const StageBuffConfig*>& iList, bool iVictory);
    // Adds one chosen upgrade to its sum; rows that upgrade nothing are ignored.
    void ResetData(const StageBuffConfig& iCfg);

    static void Fields(Platform::Layout::FieldList<ResultPptChecker>& f) { RpgValueTexts::DeclareFields(f); }
};
