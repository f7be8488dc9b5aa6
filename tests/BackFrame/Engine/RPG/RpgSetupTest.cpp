// Setting up a role-playing stage: the draws in order, the enemy scaling, the values read
// from the player record, the avatar, the opening sweep and pieces, the automatic battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Engine/RPG/RpgKit.h"
#include "Config/CharaConfig.h"
#include "Config/DramaConfig.h"

namespace RpgTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using Draw = ScriptedRandomSource::Draw;

bool IsRange(const Draw& iDraw, int32_t iMin, int32_t iMax) { return iDraw.min == iMin && iDraw.max == iMax; }

class RpgSetupTest : public RpgFixture {
protected:
    std::vector<int32_t> PoolIDs() const {
        std::vector<int32_t> ids;
        for (const CharaConfig* row : engine->charaPool) {
            ids.push_back(row->ID());
        }
        return ids;
    }

    // Avatar cell, pool cut, enemy count: the first draws of every construction.
    static std::function<void(ScriptedRandomSource&)> Opening(int32_t iRow, int32_t iCol, int32_t iCap,
                                                              int32_t iEnemies) {
        return [=](ScriptedRandomSource& s) {
            s.Expect(1, 7, iRow).Expect(1, 5, iCol).Expect(0, 4, 0).Expect(10, iCap + 1, iEnemies);
        };
    }
};

TEST_F(RpgSetupTest, TheConstructionDrawsInTheOrderOfItsSteps) {
    Build(RpgStart{}, [](ScriptedRandomSource& s) {
        s.Expect(1, 7, 3).Expect(1, 5, 2);  // the avatar's cell
        s.Expect(0, 4, 1);                  // the pool of four loses one row
        s.Expect(10, 11, 10);               // stage 10000: ten enemies, no choice
        s.Expect(-10, 11, 0);               // the avatar's own speed draw
        s.Expect(0, 2, 1).Expect(0, 1, 0);  // its skill picks (neither makes a skill object)
        // The first offer: an effect, a skill, an effect.
        s.Roll(60).Expect(0, 8, 7).Roll(61).Expect(0, 4, 3).Roll(1).Expect(0, 7, 0);
    });
    random->ExpectAllUsed();
    EXPECT_EQ(engine->avatarRow, 3);
    EXPECT_EQ(engine->avatarCol, 2);
    EXPECT_EQ(PoolIDs(), (std::vector<int32_t>{110, 112, 113}));
    EXPECT_EQ(engine->EnemyCount(), 10);
    EXPECT_EQ(First(0, BtlEvtType::CreateEffect).ExtrasText(), "[RPGCmn[#8,#11,#1]]");

    // Then twelve opening characters (a speed draw, then placement draws over the cells
    // still free), twelve resources (placement draws), the group's cells as row and column
    // draws and, per enemy, its row and its speed.
    const std::vector<Draw>& log = random->Log();
    size_t i = 13;
    int32_t placed = 0;
    for (; placed < 12; ++placed) {
        ASSERT_TRUE(IsRange(log.at(i++), -10, 11)) << "character " << placed;
        ASSERT_TRUE(IsRange(log.at(i), 0, 48 - placed)) << "character " << placed;
        while (i < log.size() && IsRange(log[i], 0, 48 - placed)) {
            ++i;
        }
    }
    for (; placed < 24; ++placed) {
        ASSERT_TRUE(IsRange(log.at(i), 0, 48 - placed)) << "resource " << placed;
        while (i < log.size() && IsRange(log[i], 0, 48 - placed)) {
            ++i;
        }
    }
    size_t cellDraws = 0;
    while (i < log.size() && IsRange(log[i], 0, 8)) {
        ASSERT_TRUE(IsRange(log.at(i + 1), 0, 6));
        i += 2;
        ++cellDraws;
    }
    EXPECT_GE(cellDraws, 10u);
    for (int32_t enemy = 0; enemy < 10; ++enemy) {
        ASSERT_TRUE(IsRange(log.at(i++), 0, 4)) << "enemy " << enemy;
        ASSERT_TRUE(IsRange(log.at(i++), -10, 11)) << "enemy " << enemy;
    }
    EXPECT_EQ(i, log.size());

    EXPECT_EQ(engine->allCharas.size(), 12u);
    EXPECT_EQ(engine->allRsrcs.size(), 12u);
    EXPECT_EQ(engine->nextRound.size(), 10u);
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::GameStage);
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[true]");
}

struct ScalingCase {
    uint32_t stageID;
    int32_t cap;
    int32_t drawn;
    float atk;
    float spd;
};

TEST_F(RpgSetupTest, TheGroupGrowsWithTheStageAndFewerEnemiesAreStronger) {
    // Stage 10029 (n = 30): b = 4.0, cap 20; ten enemies double the multipliers, then ten
    // more factors of 1.01 follow, one rounding each.
    float n30 = (0.7f * 4.0f) * 1.0f * 2.0f;
    for (int i = 0; i < 10; ++i) {
        n30 = n30 * 1.01f;
    }
    const ScalingCase cases[] = {
        {10000, 10, 10, 0.77f, 1.01f},        // n = 1
        {10098, 36, 12, 29.0642166f, 1.99f},  // n = 99: tripled, then 24 factors of 1.01
        {10029, 20, 10, n30, 1.3f},
    };
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(c.stageID);
        Build(RpgStart{.stageID = c.stageID}, Opening(2, 2, c.cap, c.drawn));
        EXPECT_EQ(engine->EnemyCount(), c.drawn);
        EXPECT_EQ(engine->nextRound.size(), static_cast<size_t>(c.drawn));
        EXPECT_FLOAT_EQ(engine->npcAtkCoe, c.atk);
        EXPECT_FLOAT_EQ(engine->NPCStandardCoe(), c.atk);
        EXPECT_NEAR(engine->npcHPCoe / engine->npcAtkCoe, 2.0f / 0.7f, 1e-4f);
        EXPECT_FLOAT_EQ(engine->npcSpdCoe, c.spd);
    }

    // n = 1 exactly as the rules give it, and the enemies made with it: attack keeps the
    // row's value (a multiplier below 1 does nothing), hit points 2.2 x the row's.
    Build(RpgStart{}, Opening(2, 2, 10, 10));
    EXPECT_EQ(engine->npcAtkCoe, 0.7f * 1.1f);
    EXPECT_EQ(engine->npcHPCoe, 2.0f * 1.1f);
    const std::map<int32_t, int32_t> hpByRow{{210, 440}, {230, 550}, {310, 440}, {320, 550}};
    for (const CheChara* enemy : engine->nextRound) {
        EXPECT_EQ(enemy->Atk(), enemy->Cfg().Atk());
        EXPECT_EQ(enemy->HP(), hpByRow.at(enemy->id)) << enemy->id;
    }

    // n = 100: the integer hundreds step in; the speed multiplier is 2.
    Build(RpgStart{.stageID = 10099}, Opening(2, 2, 36, 36));
    EXPECT_FLOAT_EQ(engine->npcSpdCoe, 2.0f);
    EXPECT_FLOAT_EQ(engine->npcAtkCoe, (0.7f * 11.0f) * 2.0f);
}

TEST_F(RpgSetupTest, TheGroupWaitsOffTheBoardOutsideTheAvatarsSquare) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Build(RpgStart{.stageID = 10098, .seed = seed});
        SCOPED_TRACE(seed);
        const int32_t row = engine->avatarRow;
        const int32_t col = engine->avatarCol;
        EXPECT_TRUE(row >= 1 && row <= 6 && col >= 1 && col <= 4);
        std::vector<Cell> cells;
        for (const CheChara* enemy : engine->nextRound) {
            EXPECT_TRUE(std::abs(enemy->rowIdx - row) > 1 || std::abs(enemy->colIdx - col) > 1);
            EXPECT_NE(engine->GetChess(enemy->rowIdx, enemy->colIdx), enemy);
            EXPECT_TRUE(enemy->id != 317 && enemy->id != 339 && enemy->id != 610);
            EXPECT_NE(enemy->Cfg().Camp(), proto::Cp_BloodyKnight);
            EXPECT_LE(enemy->Cfg().Rank(), 3);
            cells.push_back({enemy->rowIdx, enemy->colIdx});
        }
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end());
        EXPECT_EQ(First(0, BtlEvtType::EnemyInfo).ExtrasText(),
                  "[" + std::to_string(engine->nextRound.size()) + "]");
    }
}

TEST_F(RpgSetupTest, TheRecordGivesStepsRatesAndThePiecesMultipliers) {
    proto::RPGData& data = *record.record.mutable_rpg_data();
    data.set_comfort_step(20);
    data.set_skl_rate(33);
    data.set_p_skl_ct(2);
    data.set_che_atk(105);
    data.set_che_hp(50);
    // The pool keeps 110, 112 and 113.
    const auto keep = [](ScriptedRandomSource& s) { s.Answer(1).Answer(1).Expect(0, 4, 1); };
    Build(RpgStart{}, keep);
    EXPECT_EQ(engine->RestStep(), 30);
    EXPECT_EQ(First(0, BtlEvtType::StepRefresh).ExtrasText(), "[30]");
    EXPECT_EQ(engine->SkillRate, 33);
    EXPECT_EQ(engine->GetSkillRate(), 33);
    EXPECT_EQ(engine->sklCount, 2);
    EXPECT_FLOAT_EQ(engine->playerCheAtkCoe, 1.05f);
    // 105 % of 60 is 62 in single precision, not 63; 50 % of the hit points is below the
    // row's own value, which stays.
    int32_t seen = 0;
    for (const CheChara* chara : engine->allCharas) {
        if (chara->id == 112) {
            ++seen;
            EXPECT_EQ(chara->Atk(), 62);
            EXPECT_EQ(chara->HP(), 80);
        }
        EXPECT_EQ(chara->Range(), 7);
    }
    EXPECT_EQ(seen, 4);
    for (const CheRsrc* rsrc : engine->allRsrcs) {
        EXPECT_EQ(rsrc->Range(), 7);
    }

    data.set_che_atk(130);
    Build(RpgStart{}, keep);
    const auto it = std::find_if(engine->allCharas.begin(), engine->allCharas.end(),
                                 [](const CheChara* chara) { return chara->id == 113; });
    ASSERT_NE(it, engine->allCharas.end());
    EXPECT_EQ((*it)->Atk(), 116);  // 130 % of 90
}

TEST_F(RpgSetupTest, TheAvatarTakesTheRecordsValuesAndWaitsOffTheBoard) {
    proto::RPGData& data = *record.record.mutable_rpg_data();
    data.set_atk(123);
    data.set_hp(4567);
    data.set_spd(321);
    data.set_skl_rate(7);
    // The input's copy of the role-playing data is for the screens; the engine reads the
    // player record's own.
    editInput = [](proto::GameInput& ioInput) {
        ioInput.mutable_rpg_input()->set_atk(999);
        ioInput.mutable_rpg_input()->set_step_ct(3);
    };
    Build();
    EXPECT_EQ(engine->RestStep(), 10);
    const CheBoss* avatar = engine->Avatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->id, 440);
    EXPECT_EQ(avatar->Atk(), 123);
    EXPECT_EQ(avatar->HP(), 4567);
    EXPECT_EQ(avatar->MaxHP(), 4567);
    EXPECT_EQ(avatar->Speed(), 321);
    EXPECT_EQ(avatar->rowIdx, engine->avatarRow);
    EXPECT_EQ(avatar->colIdx, engine->avatarCol);
    EXPECT_FALSE(engine->CheckChess(avatar));
    EXPECT_FALSE(engine->CheckContain(avatar, true));
    // ASkls ids outside the skill range make no skill objects.
    EXPECT_TRUE(avatar->AllActive.empty());

    const BattleEvent& init = First(0, BtlEvtType::GameInit);
    EXPECT_EQ(init.Delay(), 0.2f);
    EXPECT_EQ(init.ExtrasText(), "[Board, 7, 123, 4567, 4567, 321, Skill[]]");
    EXPECT_EQ(init.Get<const std::vector<const SkillConfig*>*>(6), &avatar->AllActive);
    EXPECT_EQ(init.Get<const Board*>(0), &engine->chessBoard);
}

TEST_F(RpgSetupTest, TheSweepUnlocksTheBoardFromItsCentre) {
    Build();
    std::vector<std::string> unlocks;
    for (const BattleEvent& event : engine->Events) {
        if (event.Type() == BtlEvtType::UnlockTile) {
            EXPECT_EQ(event.Delay(), 0.05f);
            unlocks.push_back(event.ExtrasText());
        }
    }
    ASSERT_EQ(unlocks.size(), 48u);
    EXPECT_EQ(std::vector<std::string>(unlocks.begin(), unlocks.begin() + 4),
              (std::vector<std::string>{"[4, 3, 0]", "[4, 4, 3]", "[5, 4, 1]", "[5, 3, 1]"}));
    EXPECT_EQ(std::vector<std::string>(unlocks.end() - 6, unlocks.end()),
              (std::vector<std::string>{"[0, 0, 0]", "[0, 1, 0]", "[0, 2, 0]", "[0, 3, 0]", "[0, 4, 0]",
                                        "[0, 5, 0]"}));
    std::sort(unlocks.begin(), unlocks.end());
    EXPECT_EQ(std::unique(unlocks.begin(), unlocks.end()), unlocks.end());
    for (const auto& row : engine->chessBoard) {
        for (const ChessTile& tile : row) {
            EXPECT_FALSE(tile.Locked());
        }
    }
    // The sweep sits between the opening audio and the pause before the pieces.
    const std::vector<BtlEvtType> types = TypesSince(0);
    const auto init = std::find(types.begin(), types.end(), BtlEvtType::GameInit);
    ASSERT_NE(init, types.end());
    EXPECT_EQ(*(init + 1), BtlEvtType::UnlockAudio);
    EXPECT_EQ(*(init + 50), BtlEvtType::None);
    EXPECT_EQ(engine->Events.at(static_cast<size_t>(init + 50 - types.begin())).Delay(), 1.0f);
}

TEST_F(RpgSetupTest, AnAutomaticBattleSkipsTheOpeningAndFightsInTheConstructor) {
    record.record.set_rpg_auto_battle(true);
    record.record.mutable_rpg_data()->set_atk(1000000);
    record.record.mutable_rpg_data()->set_hp(100000000);
    Build();
    EXPECT_EQ(CountSince(0, BtlEvtType::GameStage), 1u);  // only the battle's own banner
    EXPECT_EQ(First(0, BtlEvtType::GameStage).ExtrasText(), "[false]");
    EXPECT_TRUE(engine->allRsrcs.empty());
    EXPECT_EQ(engine->allCharas, (std::vector<CheChara*>{engine->Avatar()}));
    EXPECT_EQ(engine->RestStep(), 0);
    EXPECT_TRUE(engine->fightStarted);
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::BattleData);
    EXPECT_EQ(First(0, BtlEvtType::GameResult).ExtrasText(), "[true, 10000]");
    // No opening piece was made: the first CreateChess of the player's side is the avatar.
    const BattleEvent& created = First(0, BtlEvtType::CreateChess);
    EXPECT_EQ(created.Source(), engine->Avatar());
}

TEST_F(RpgSetupTest, AStageOfTheFirstHundredHasItsSceneAndNoOtherDoes) {
    const std::pair<uint32_t, std::vector<int32_t>> cases[] = {
        {10000, {1000}},  // n = 1
        {10004, {1001}},  // n = 5
        {10001, {}},      // n = 2 has none
        {10099, {}},      // n = 100 is not looked up although a row names it
    };
    for (const auto& [stageID, scenes] : cases) {
        Build(RpgStart{.stageID = stageID});
        std::vector<int32_t> ids;
        for (const DramaConfig* scene : engine->allDramas) {
            ids.push_back(scene->ID());
        }
        EXPECT_EQ(ids, scenes) << stageID;
    }
}

TEST_F(RpgSetupTest, ARecordWithoutStepsFightsAtOnce) {
    record.record.mutable_rpg_data()->set_step_ct(0);
    Build();
    EXPECT_TRUE(engine->fightStarted);
    EXPECT_EQ(CountSince(0, BtlEvtType::GameResult), 1u);
}

}  // namespace
}  // namespace RpgTest
