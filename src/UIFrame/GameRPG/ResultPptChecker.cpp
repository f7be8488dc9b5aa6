/*
 * Sums the chosen upgrades by kind and passes the sums, with the player's stored values, to
 * ShowValues. SetPanel clears the sums, runs each row through ResetData and then writes the texts.
 * ResetData alone changes a sum but no text.
 */
#include "UIFrame/GameRPG/ResultPptChecker.h"

#include "BackFrame/Common/NumberRules.h"
#include "PB/GameParameter.h"

void ResultPptChecker::ResetData(const StageBuffConfig& iCfg) {
    // The first parameter is the amount; a row without parameters counts as 0 and changes nothing.
    const int32_t value = iCfg.Paras().empty() ? 0 : iCfg.Paras().front();
    switch (iCfg.ID()) {
        // The row id selects the sum, so rows of the same id add up: two rows of id 100 with 5 and
        // 3 make addAtk 8.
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
    // Null entries are skipped, so the list may have gaps.
    for (const StageBuffConfig* row : iList) {
        if (row != nullptr) ResetData(*row);
    }
    // After a loss the rest steps show what the engine added.
    ShowValues(GameParameter::Instance().playerData.rpg_data(),
               {.atk = addAtk,
                .spd = addSpd,
                .hp = addHp,
                .sklRate = addSklRate,
                .pSklPt = addPSklPt,
                .stepCt = addStepCt,
                .exStepCt = iVictory ? 0 : kDefeatRestSteps,
                .cheAtk = addCheAtk,
                .cheSpd = addCheSpd,
                .cheHp = addCheHp});
}
