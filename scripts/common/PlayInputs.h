#pragma once

// The inputs the menu writes before it loads a play scene, for the programs that open those
// scenes headless without the menu (the gallery, the screen benchmarks). Fixed seeds give the
// same boards on every run.

#include <cstdint>

#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "PB/GameParameter.h"
#include "UIFrame/GameRPG/RPGPanelCtrler.h"

namespace PlayInputs {

// A story or wild stage on the hard degree, which shows no story scene over the board.
inline proto::GameInput Story(uint32_t iStage, uint32_t iSeed) {
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    input.set_stage_id(iStage);
    input.set_stage_degree(proto::SD_Hard);
    return input;
}

// The role-playing stage of the player's record on the hard degree, with the first avatar the
// entry panel offers. Needs the tables.
inline proto::GameInput RolePlay(uint32_t iSeed) {
    const proto::RPGData& rpg = GameParameter::Instance().playerData.rpg_data();
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    *input.mutable_rpg_input() = rpg;
    input.set_stage_id(rpg.stage_id());
    input.set_stage_degree(proto::SD_Hard);
    for (const CharaConfig* boss : CharaConfigMgr::Instance().GetAllBosses()) {
        const proto::Camp camp = RPGPanelCtrler::AvatarCamp(boss->ID());
        if (camp == proto::Cp_None) continue;
        input.set_avatar_id(static_cast<uint32_t>(boss->ID()));
        input.set_player_camp(camp);
        break;
    }
    return input;
}

}  // namespace PlayInputs
