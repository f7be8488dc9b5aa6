/*
 * Chooses which buffs can be offered, splitting the table at id 100 and dropping upgrades the
 * player has maxed out.
 */
#include "Config/StageBuffConfigMgr.h"

#include "PB/GameParameter.h"

namespace {

// An upgrade whose value has reached its cap is no longer offered.
bool IsCapped(int32_t iId, const proto::RPGData& iData) {
    // The limits are inclusive: with skl_rate at 74 upgrade 103 is still offered, at 75 it is not.
    switch (iId) {
        case 102:
            return iData.spd() >= 5000;
        case 103:
            return iData.skl_rate() >= 75;
        case 104:
            return iData.p_skl_ct() >= 6;
        case 105:
            return iData.step_ct() >= 50;
        case 108:
            return iData.che_spd() >= 200;
        // Ids without a case, such as 100 or 106, have no cap.
        default:
            return false;
    }
}

}  // namespace

std::vector<const StageBuffConfig*> StageBuffConfigMgr::GetAll(bool iRPGMode) const {
    if (!iRPGMode) {
        return Where([](const StageBuffConfig& row) { return row.ID() < 100; });
    }
    // Refers to the live record, so each call judges the current values.
    const proto::RPGData& data = GameParameter::Instance().playerData.rpg_data();
    return Where([&](const StageBuffConfig& row) { return row.ID() >= 100 && !IsCapped(row.ID(), data); });
}
