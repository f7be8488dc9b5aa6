// The shipped tables and the role-playing engine: the rows the engine reads agree with
// what it needs, and a first role-playing stage plays from its input to its result with
// every avatar, by commands alone, for a new player, a strong one and a weak one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Engine/RPG/RpgKit.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/DramaConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"

namespace RpgTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Commands a stage may take: steps, effects that add steps, purchases.
constexpr int kMaxCommands = 1000;

class RpgShippedTest : public ::testing::Test {
protected:
    RpgShippedTest() { ConfigTables::InitAll(); }

    // The camp the entry panel gives an avatar.
    static proto::Camp CampOf(int32_t iAvatarID) {
        return (iAvatarID >= 443 && iAvatarID <= 445) || iAvatarID == 551 ? proto::Cp_GodOfDeath
                                                                           : proto::Cp_BloodyKnight;
    }

    // Plays the stage until its result: the first offered effect whenever the gold pays
    // for it, otherwise the first legal move.
    void PlayOut(int32_t iAvatarID, uint32_t iSeed) {
        proto::GameInput input = RpgInput(RpgStart{.avatarID = static_cast<uint32_t>(iAvatarID),
                                                   .camp = CampOf(iAvatarID),
                                                   .seed = iSeed});
        *input.mutable_rpg_input() = record.record.rpg_data();
        input.set_stage_degree(proto::SD_Hard);
        EngineSetup setup;
        setup.Player = record.Link();
        engine = std::make_unique<RPGEngine>(input, std::move(setup));
        const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
        for (int command = 0; command < kMaxCommands && !engine->fightStarted; ++command) {
            const std::vector<const RPGCmnCfg*> offer = LastOffer(engine->Events);
            const auto effect = std::find_if(offer.begin(), offer.end(), [&](const RPGCmnCfg* row) {
                return effects.Contains(row->ID()) && static_cast<const RPGCmnCfg*>(&effects.Get(row->ID())) == row;
            });
            if (effect != offer.end() && engine->RsrcGold() >= engine->NextEftCost()) {
                engine->SelectEffect(Choice(static_cast<uint32_t>((*effect)->ID()), true));
                continue;
            }
            const std::optional<proto::ChessInput> move = AnyMove(*engine);
            ASSERT_TRUE(move.has_value()) << "no move left";
            ASSERT_TRUE(engine->MoveChess(*move));
            ASSERT_NE(engine->Events.back().Type(), BtlEvtType::Debug) << engine->Events.back().ExtrasText();
        }
        ASSERT_TRUE(engine->fightStarted);
    }

    // The result of the one fight, checked for its form.
    bool Result() const {
        std::vector<const BattleEvent*> results;
        for (const BattleEvent& event : engine->Events) {
            EXPECT_NE(event.Type(), BtlEvtType::Debug) << event.ExtrasText();
            if (event.Type() == BtlEvtType::GameResult) {
                results.push_back(&event);
            }
        }
        EXPECT_EQ(results.size(), 1u);
        if (results.empty()) {
            return false;
        }
        EXPECT_EQ(results[0]->GetInt(1), 10000);
        EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::BattleData);
        return results[0]->GetBool(0);
    }

    void SetRecord(uint32_t iAtk, uint32_t iHP, uint32_t iSpd) {
        record.record.Clear();
        *record.record.mutable_rpg_data() = NewPlayerRpgData();
        record.record.mutable_rpg_data()->set_atk(iAtk);
        record.record.mutable_rpg_data()->set_hp(iHP);
        record.record.mutable_rpg_data()->set_spd(iSpd);
        record.saves = 0;
    }

    TestSupport::ScopedDataEnv env;
    TestRecord record;
    std::unique_ptr<RPGEngine> engine;
};

TEST_F(RpgShippedTest, EveryAvatarPlaysTheFirstStageToItsResult) {
    std::vector<int32_t> avatars;
    for (const CharaConfig* row : CharaConfigMgr::Instance().GetAllBosses()) {
        avatars.push_back(row->ID());
    }
    ASSERT_EQ(avatars, (std::vector<int32_t>{440, 441, 442, 443, 444, 445, 550, 551}));
    for (int32_t avatar : avatars) {
        for (uint32_t seed : {1u, 2u}) {
            SCOPED_TRACE("avatar " + std::to_string(avatar) + ", seed " + std::to_string(seed));
            SetRecord(100, 2000, 500);
            record.record.mutable_rpg_data()->set_comfort_step(10);
            PlayOut(avatar, seed);
            const bool won = Result();
            EXPECT_EQ(record.record.rpg_data().comfort_step(), won ? 0u : 20u);
            EXPECT_EQ(record.saves, 1);
        }
    }
}

TEST_F(RpgShippedTest, AStrongAvatarWinsAndAWeakOneLoses) {
    for (int32_t avatar : {440, 443}) {
        SCOPED_TRACE(avatar);
        SetRecord(1000000, 100000000, 5000);
        PlayOut(avatar, 7);
        EXPECT_TRUE(Result());
        SetRecord(1, 1, 1);
        PlayOut(avatar, 7);
        EXPECT_FALSE(Result());
        EXPECT_EQ(record.record.rpg_data().comfort_step(), 10u);
    }
}

TEST_F(RpgShippedTest, TheShippedRowsAreTheOnesTheEngineNeeds) {
    // Effects 1 to 7, each offered at least once; effects 1 and 2 leave the pool of three
    // a row to replace from.
    std::vector<int32_t> ids;
    for (const RPGEftConfig* row : RPGEftConfigMgr::Instance().GetAll()) {
        ids.push_back(row->ID());
        EXPECT_GE(row->LmtCnt(), 1) << row->ID();
        ASSERT_FALSE(row->Paras().empty()) << row->ID();
        const int32_t p = row->Paras().front();
        if (row->ID() <= 6) {
            EXPECT_GE(p, 1) << row->ID();
        }
        if (row->ID() <= 2) {
            EXPECT_LE(row->LmtCnt() * p, 2) << row->ID();
        }
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));

    // The role-playing upgrades 100 to 108, each with its amount; 104's points fill a slot
    // exactly.
    for (int32_t id = 100; id <= 108; ++id) {
        ASSERT_TRUE(StageBuffConfigMgr::Instance().Contains(id)) << id;
        const StageBuffConfig& row = StageBuffConfigMgr::Instance().Get(id);
        ASSERT_FALSE(row.Paras().empty()) << id;
        EXPECT_GT(row.Paras().front(), 0) << id;
    }
    const int32_t points = StageBuffConfigMgr::Instance().Get(104).Paras().front();
    EXPECT_EQ(100 % points, 0);

    // Both playable camps have a pool, enemies and a resource pool.
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    for (proto::Camp camp : {proto::Cp_BloodyKnight, proto::Cp_GodOfDeath}) {
        EXPECT_GE(charas.GetByCamp(camp, 1).size(), 3u) << camp;
        EXPECT_FALSE(charas.GetEnemiesByCamp(camp, 3).empty()) << camp;
    }
    EXPECT_FALSE(ResourceConfigMgr::Instance().GetAll(1).empty());

    // The scenes 1000, 1001, ... are won-stage scenes of distinct stages below 100, found
    // by their stage number, and their dialogue lines exist.
    const DramaConfigMgr& dramas = DramaConfigMgr::Instance();
    std::set<int32_t> stages;
    for (int32_t id = 1000; dramas.Contains(id); ++id) {
        const DramaConfig& scene = dramas.Get(id);
        EXPECT_EQ(scene.Timing(), ShowTiming::GameEnd) << id;
        ASSERT_EQ(scene.Paras().size(), 2u) << id;
        EXPECT_EQ(scene.Paras()[0], 1) << id;
        const int32_t n = scene.Paras()[1];
        EXPECT_TRUE(n >= 1 && n < 100) << id;
        EXPECT_TRUE(stages.insert(n).second) << id;
        EXPECT_EQ(dramas.FindRPGStory(n), &scene) << id;
        for (int32_t chat : scene.Chats()) {
            EXPECT_TRUE(ChatConfigMgr::Instance().Contains(chat)) << id << " chat " << chat;
        }
    }
    EXPECT_FALSE(stages.empty());

    // A passive skill's exclusions name no effect id: a bought effect would block it.
    for (const SkillConfig* row : SkillConfigMgr::Instance().GetAllPassive()) {
        for (int32_t excluded : row->MutualExclusion()) {
            EXPECT_FALSE(RPGEftConfigMgr::Instance().Contains(excluded)) << row->ID();
        }
    }
}

}  // namespace
}  // namespace RpgTest
