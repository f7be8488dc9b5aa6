// Every shipped story stage on both degrees and every wild stage with a roster the wild panel
// allows, played on the shipped screen by a player's drags and taps to the result panel: no
// error text on the way, the board never left locked beyond what the replay asks, and the record
// on disk settled as the result says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/StageConfig.h"
#include "Config/StageConfigMgr.h"
#include "StoryDriver.h"
#include "UIFrame/Common/BtnBaseCtrler.h"

namespace StoryTest {
namespace {

struct StageCase {
    uint32_t stage = 0;
    proto::StageDegree degree = proto::SD_Eazy;
};

constexpr uint32_t kFirstWild = 1000;

std::vector<StageCase> ShippedStages() {
    std::vector<StageCase> cases;
    for (uint32_t camp : {100u, 200u}) {
        for (uint32_t place = 0; place < 6; ++place) {
            cases.push_back({camp + place, proto::SD_Eazy});
            cases.push_back({camp + place, proto::SD_Hard});
        }
    }
    // The menu starts every wild stage on the hard degree.
    for (uint32_t stage = kFirstWild; stage < kFirstWild + 10; ++stage) cases.push_back({stage, proto::SD_Hard});
    return cases;
}

void PrintTo(const StageCase& iCase, std::ostream* oOut) {
    *oOut << iCase.stage << (iCase.degree == proto::SD_Hard ? " hard" : " easy");
}

std::string CaseName(const ::testing::TestParamInfo<StageCase>& iInfo) {
    const StageCase& c = iInfo.param;
    if (c.stage >= kFirstWild) return "Wild" + std::to_string(c.stage);
    return "Story" + std::to_string(c.stage) + (c.degree == proto::SD_Hard ? "Hard" : "Easy");
}

class StoryStagesTest : public StoryDriver, public ::testing::WithParamInterface<StageCase> {
protected:
    // A roster the wild panel allows: three rank-1 characters and five to seven buildings, a
    // different choice for each stage.
    void PickWildRoster(uint32_t iStage) {
        const std::vector<const CharaConfig*> charas = CharaConfigMgr::Instance().GetAllCharasByRank(1);
        const std::vector<const BuildingConfig*> buildings = BuildingConfigMgr::Instance().GetAll();
        ASSERT_GE(charas.size(), 3u);
        ASSERT_GE(buildings.size(), 7u);
        const size_t shift = iStage - kFirstWild;
        for (size_t i = 0; i < 3; ++i) {
            rosterCharas.push_back(static_cast<uint32_t>(charas[(shift * 2 + i) % charas.size()]->ID()));
        }
        const size_t count = 5 + shift % 3;
        for (size_t i = 0; i < count; ++i) {
            rosterBuildings.push_back(static_cast<uint32_t>(buildings[(shift * 3 + i) % buildings.size()]->ID()));
        }
        proto::UserData& data = Record();
        data.clear_wild_chara_list();
        data.clear_wild_building_list();
        for (uint32_t id : rosterCharas) data.add_wild_chara_list(id);
        for (uint32_t id : rosterBuildings) data.add_wild_building_list(id);
    }

    std::string Summary() const {
        return "moves " + std::to_string(play.moves) + ", supplies " + std::to_string(play.supplies) + ", buildings " +
               std::to_string(play.buildings) + ", effects " + std::to_string(play.effects) + ", fights at once " +
               std::to_string(play.fights) + ", story lines read " + std::to_string(play.dramas);
    }

    std::vector<uint32_t> rosterCharas;
    std::vector<uint32_t> rosterBuildings;
};

TEST_P(StoryStagesTest, PlaysToItsResultAndSettlesTheRecord) {
    const StageCase c = GetParam();
    const bool wild = c.stage >= kFirstWild;
    if (wild) {
        PickWildRoster(c.stage);
        if (HasFatalFailure()) return;
    }
    LoadStage(c.stage, c.degree, 7000 + c.stage, rosterCharas, rosterBuildings);
    if (HasFatalFailure()) return;
    // The stage's modifiers as the screen topped them up and saved them.
    const std::vector<uint32_t> modifiers(UIEngine::EngineInfo.stage_buffs().begin(),
                                          UIEngine::EngineInfo.stage_buffs().end());
    ASSERT_TRUE(Settle(60.0f)) << "the opening replay never ends: " << stallNote;
    ASSERT_EQ(Engine().stageID, static_cast<int32_t>(c.stage));

    PlayStage(900);
    ASSERT_TRUE(ResultShown()) << "no result after " << Summary();
    const bool won = screen->GameResult->victory;
    const bool hasNext = StageConfigMgr::Instance().CheckStage(static_cast<int64_t>(c.stage) + 1);
    std::printf("[ stage    ] %s: %s (%s)\n", CaseName({c, 0}).c_str(), won ? "won" : "lost", Summary().c_str());

    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(errorText, "") << "the screen showed an error";
    EXPECT_EQ(mismatch, "") << "the screen and the engine disagree";
    EXPECT_LE(longestStall, kRespondLimit) << "the board waited for nothing: " << stallNote;
    EXPECT_TRUE(Engine().stageOver);
    EXPECT_TRUE(Engine().Events.empty());
    EXPECT_FALSE(screen->LockScreen->Enabled()) << "the replay ended with the result";
    EXPECT_EQ(screen->GameResult->Result->GetText(), T(won ? 115 : 116));

    // A hard victory with a stage to follow first offers a modifier; the buttons come after it.
    const bool offered = PickStageBuff();
    EXPECT_EQ(offered, won && hasNext && c.degree == proto::SD_Hard);
    EXPECT_TRUE(screen->GameResult->ResultPanel->ActiveInHierarchy()) << "the result buttons never show";
    const auto shown = [this](const char* iName) {
        return Get<BtnBaseCtrler>(std::string("Result/ResultPanel/Buttons/") + iName)->GetGameObject()->ActiveInHierarchy();
    };
    EXPECT_EQ(shown("BtnNext"), won && hasNext);
    EXPECT_EQ(shown("BtnRestart"), !won);

    const proto::UserData saved = Saved();
    // The player's own commands, counted in the career as they were replayed.
    EXPECT_EQ(saved.career().supply_count(), static_cast<uint32_t>(play.supplies));
    EXPECT_EQ(saved.career().building_count(), static_cast<uint32_t>(play.buildings));
    EXPECT_EQ(saved.career().effect_count(), static_cast<uint32_t>(play.effects));
    std::vector<uint32_t> expectedBuffs = modifiers;
    if (offered) expectedBuffs.push_back(static_cast<uint32_t>(pickedBuff));
    if (wild) {
        const std::vector<uint32_t> charas(saved.wild_chara_list().begin(), saved.wild_chara_list().end());
        const std::vector<uint32_t> buildings(saved.wild_building_list().begin(), saved.wild_building_list().end());
        const std::vector<uint32_t> buffs(saved.wild_stage_buffs().begin(), saved.wild_stage_buffs().end());
        if (won && !hasNext) {
            EXPECT_EQ(saved.wild_stage_id(), 0u) << "the last wild stage won ends the run";
            EXPECT_TRUE(charas.empty());
            EXPECT_TRUE(buffs.empty());
        } else {
            EXPECT_EQ(saved.wild_stage_id(), won ? c.stage + 1 : c.stage);
            EXPECT_EQ(charas, rosterCharas);
            EXPECT_EQ(buildings, rosterBuildings);
            EXPECT_EQ(buffs, expectedBuffs);
        }
    } else {
        const std::vector<uint32_t> buffs(saved.stage_buffs().begin(), saved.stage_buffs().end());
        if (won && !hasNext) {
            EXPECT_EQ(saved.stage_id(), 0u) << "the last story stage won ends the campaign";
            EXPECT_TRUE(c.stage / 100 == 1 ? saved.first_for_bk() : saved.first_for_dg());
            EXPECT_TRUE(buffs.empty());
        } else {
            EXPECT_EQ(saved.stage_id(), won ? c.stage + 1 : c.stage);
            EXPECT_EQ(saved.stage_degree(), c.degree);
            EXPECT_EQ(buffs, c.degree == proto::SD_Hard ? expectedBuffs : modifiers);
        }
    }

    // The way on: the next stage after a victory, the same stage again after a defeat, with
    // the run's degree, modifiers and roster.
    if (!shown(won ? "BtnNext" : "BtnRestart")) return;
    Tap(Obj(won ? "Result/ResultPanel/Buttons/BtnNext" : "Result/ResultPanel/Buttons/BtnRestart"));
    Frames(2);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameField");
    const proto::GameInput& next = UIEngine::EngineInfo;
    EXPECT_EQ(next.stage_id(), won ? c.stage + 1 : c.stage);
    EXPECT_EQ(next.stage_degree(), c.degree);
    EXPECT_EQ(std::vector<uint32_t>(next.stage_buffs().begin(), next.stage_buffs().end()),
              c.degree == proto::SD_Hard ? expectedBuffs : modifiers);
    EXPECT_EQ(std::vector<uint32_t>(next.chara_list().begin(), next.chara_list().end()), rosterCharas);
    EXPECT_EQ(std::vector<uint32_t>(next.building_list().begin(), next.building_list().end()), rosterBuildings);
}

INSTANTIATE_TEST_SUITE_P(Shipped, StoryStagesTest, ::testing::ValuesIn(ShippedStages()), CaseName);

// The cases above are the stage table's story and wild stages, no more and no fewer.
class StoryStagesTableTest : public StoryFixture {};

TEST_F(StoryStagesTableTest, TheCasesAreEveryStoryAndWildStageOfTheTable) {
    std::vector<uint32_t> table;
    for (const StageConfig* row : StageConfigMgr::Instance().Where([](const StageConfig&) { return true; })) {
        const uint32_t id = static_cast<uint32_t>(row->ID());
        if (id >= 100 && id < 10000) table.push_back(id);
    }
    std::vector<uint32_t> played;
    for (const StageCase& c : ShippedStages()) {
        if (played.empty() || played.back() != c.stage) played.push_back(c.stage);
    }
    std::sort(table.begin(), table.end());
    EXPECT_EQ(played, table);
}

}  // namespace
}  // namespace StoryTest
