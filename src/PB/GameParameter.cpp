/*
 * Keeps the player's record and applies progress to it: experience, advert points, stage position,
 * buffs and stage results. The single instance is created on first use and gets its record from
 * UserManager. Operations that complete a change call SaveUser themselves, while ResetData and
 * ResetWildData leave that to their caller. SetUserName and SetUserHead work on whatever record
 * they are given and do not save it.
 */
#include "PB/GameParameter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "BackFrame/Common/DataEnv.h"
#include "Config/StageConfigMgr.h"
#include "PB/UserManager.h"

namespace {

// A function-local static is built on the first call, so the slot is ready however early
// Instance() is used.
std::unique_ptr<GameParameter>& Slot() {
    static std::unique_ptr<GameParameter> slot;
    return slot;
}

// Story stages have ids below this; wild stages start at 1000.
constexpr uint32_t kFirstNonStoryStage = 300;

}  // namespace

GameParameter& GameParameter::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new GameParameter());
    }
    return *slot;
}

// References obtained from Instance() earlier dangle after this call.
void GameParameter::ResetInstanceForTesting() { Slot().reset(); }

GameParameter::GameParameter() : playerData(UserManager::Instance().GetUser()) {}

// Experience needed for the next user level, 1.2 to the power of the level and capped at 2^31 - 1.
// Level 0 needs 1 and level 10 about 6.19.
double GameParameter::MaxExp() const {
    // The base is the single-precision 1.2 widened, as the level curve has always been.
    return std::min(2147483647.0, std::pow(static_cast<double>(1.2f), static_cast<double>(playerData.user_lv())));
}

// Adverts needed for the next advert level: level 0 needs 1, level 8 needs 18, and from level 9 on
// it is 20.
uint32_t GameParameter::LvUpExp() const {
    static constexpr std::array<uint32_t, 9> kAdvertsByLevel{1, 3, 5, 7, 9, 10, 13, 15, 18};
    const uint32_t level = playerData.ad_lv();
    return level < kAdvertsByLevel.size() ? kAdvertsByLevel.at(level) : 20;
}

// Adds experience, converts it into as many levels as it pays for and reports whether there was at
// least one. At level 10 with 7 experience after the addition, 6 is subtracted, leaving 1 at level
// 11.
bool GameParameter::GetUserExp(uint32_t iExpValue) {
    playerData.set_user_exp(playerData.user_exp() + iExpValue);
    // Recorded before the loop, because the same comparison is false once the loop ends.
    const bool levelled = MaxExp() <= static_cast<double>(playerData.user_exp());
    // MaxExp is at least 1 and at most 2^31 - 1, so each step subtracts something and the
    // truncation to uint32 is always in range.
    while (MaxExp() <= static_cast<double>(playerData.user_exp())) {
        // Subtract before raising the level: MaxExp depends on user_lv and would already give the
        // next level's price.
        playerData.set_user_exp(playerData.user_exp() - static_cast<uint32_t>(MaxExp()));
        playerData.set_user_lv(playerData.user_lv() + 1);
    }
    UserManager::Instance().SaveUser();
    return levelled;
}

// Counts one advert and raises the advert level at most once per call; a level also grants one
// skin point.
bool GameParameter::GetAdPoint() {
    playerData.set_ad_exp(playerData.ad_exp() + 1);
    // Read once, before ad_lv changes, so that the test and the subtraction use the same price.
    const uint32_t needed = LvUpExp();
    if (playerData.ad_exp() < needed) {
        UserManager::Instance().SaveUser();
        return false;
    }
    playerData.set_ad_exp(playerData.ad_exp() - needed);
    playerData.set_skin_point(playerData.skin_point() + 1);
    playerData.set_ad_lv(playerData.ad_lv() + 1);
    UserManager::Instance().SaveUser();
    return true;
}

// Stage 105 overwrites the story position and difficulty; stage 1001 goes to the wild field and
// iDegree is ignored.
void GameParameter::SaveStageData(uint32_t iSID, proto::StageDegree iDegree) {
    if (iSID < kFirstNonStoryStage) {
        playerData.set_stage_id(iSID);
        playerData.set_stage_degree(iDegree);
    } else {
        playerData.set_wild_stage_id(iSID);
    }
    UserManager::Instance().SaveUser();
}

// Appends to the run's list, so choosing the same buff twice stores it twice.
void GameParameter::SelectStageBuff(uint32_t iBuffID, uint32_t iStageID) {
    if (iStageID < kFirstNonStoryStage) {
        playerData.add_stage_buffs(iBuffID);
    } else {
        playerData.add_wild_stage_buffs(iBuffID);
    }
    UserManager::Instance().SaveUser();
}

// Clears the story run only and leaves the wild run untouched.
void GameParameter::ResetData() {
    playerData.set_stage_id(0);
    playerData.set_stage_degree(proto::SD_Eazy);
    playerData.clear_stage_buffs();
}

void GameParameter::ResetWildData() {
    playerData.set_wild_stage_id(0);
    playerData.clear_wild_stage_buffs();
    playerData.clear_wild_chara_list();
    playerData.clear_wild_building_list();
}

// Only the path taken when DeleteUser fails calls SaveUser here.
void GameParameter::RecreatePlayerData() {
    UserManager& users = UserManager::Instance();
    if (users.DeleteUser()) {
        playerData = users.GetUser();
        return;
    }
    // The old file is still there, so reading it back would quietly keep the old progress:
    // write the new record over it instead, and use it even if that write fails too.
    playerData = UserManager::NewPlayerRecord(Velmont::DataEnv::CurrentCultureName());
    users.SaveUser(playerData);
}

// A win moves the story run on by one stage; if the table lacks the new id, the run is over and is
// reset. A defeat keeps the position but still saves.
void GameParameter::SettleStage(bool iVictory) {
    if (iVictory) {
        // Load the stage table before touching the record: an unloaded table would make
        // every stage look like the last one and end the run.
        StageConfigMgr& stages = StageConfigMgr::Instance();
        stages.Init();
        playerData.set_stage_id(playerData.stage_id() + 1);
        if (!stages.CheckStage(playerData.stage_id())) {
            // These tests must come before ResetData, which sets stage_id back to 0. Winning stage
            // 205 gives 206, which reaches this branch only if the table has no such row.
            if (playerData.stage_id() == 206) {
                playerData.set_first_for_dg(true);
                playerData.mutable_career()->set_defeat_bk_count(playerData.career().defeat_bk_count() + 1);
            } else if (playerData.stage_id() == 106) {
                playerData.set_first_for_bk(true);
                playerData.mutable_career()->set_defeat_dg_count(playerData.career().defeat_dg_count() + 1);
            }
            ResetData();
        }
    }
    UserManager::Instance().SaveUser();
}

void GameParameter::SettleWildStage(bool iVictory) {
    if (iVictory) {
        StageConfigMgr& stages = StageConfigMgr::Instance();
        // Returns at once if the table is loaded; if loading throws, the record has not been
        // changed yet.
        stages.Init();
        playerData.set_wild_stage_id(playerData.wild_stage_id() + 1);
        if (!stages.CheckStage(playerData.wild_stage_id())) {
            ResetWildData();
        }
    }
    UserManager::Instance().SaveUser();
}

// A defeat returns without saving. A win adds a stage and a point without consulting the stage
// table.
void GameParameter::SettleRPGStage(bool iVictory) {
    if (!iVictory) {
        return;
    }
    proto::RPGData* rpg = playerData.mutable_rpg_data();
    rpg->set_stage_id(rpg->stage_id() + 1);
    rpg->set_points(rpg->points() + 1);
    UserManager::Instance().SaveUser();
}

// String literals choose this overload too. Null is refused because building a std::string from it
// is undefined.
void SetUserName(proto::UserData& ioData, const char* iName) {
    if (iName == nullptr) {
        throw std::invalid_argument("SetUserName: the player name must not be null");
    }
    ioData.set_user_name(std::string(iName));
}

// The length comes from the view, so the text need not end in a zero byte.
void SetUserName(proto::UserData& ioData, std::string_view iName) { ioData.set_user_name(std::string(iName)); }

// The check precedes the write, so the record keeps its old picture name when this throws.
void SetUserHead(proto::UserData& ioData, const char* iHead) {
    if (iHead == nullptr) {
        throw std::invalid_argument("SetUserHead: the avatar picture name must not be null");
    }
    ioData.set_user_head(std::string(iHead));
}

void SetUserHead(proto::UserData& ioData, std::string_view iHead) { ioData.set_user_head(std::string(iHead)); }
