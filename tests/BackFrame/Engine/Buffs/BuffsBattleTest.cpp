// Whole battles with bought class buffs: a buff of each camp turns a lost fight into a won
// one, and a battle full of buffs of both camps replays identically.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"

namespace BuffsTest {
namespace {

struct Result {
    bool won;
    std::vector<std::string> labels;
};

// One battle of the fixture's stage: the player's fighter against a stronger foe of equal
// speed (the player acts first on a tie). Fast enough to end long before the punishment.
Result Fight(int32_t iFighter, Stats iFighterStats, int32_t iFoeAtk, const std::vector<int32_t>& iBought,
             int32_t iGold) {
    Stage s;
    s.Rescript(ScriptedRandomSource::Mode::Fallback, 11);
    for (int32_t id : iBought) {
        s.Buy(id);
    }
    s.engine.rsrcGold = iGold;
    s.Put(iFighter, 3, 3, Side::Player, iFighterStats);
    s.Put(310, 3, 4, Side::Enemy, {.atk = iFoeAtk, .hp = 300, .spd = 5000});
    s.ClearEvents();
    s.battle.CreateBattle();
    const auto results = OfType(s.engine, BtlEvtType::GameResult);
    EXPECT_EQ(results.size(), 1u);
    return Result{!s.engine.allCharas.empty() && s.engine.nextRound.empty(), Labels(s.engine)};
}

TEST(BuffsBattle, ASwordsmansCounterTurnsALostDuelIntoAWin) {
    BuffTables tables;
    // 30 a hit needs 10 hits; the foe's 40 needs 8. Each counter adds 53 percent of 30, 15.
    const Stats swordsman{.atk = 30, .hp = 300, .spd = 5000};
    const Result plain = Fight(110, swordsman, 40, {}, 0);
    EXPECT_FALSE(plain.won);
    EXPECT_TRUE(plain.labels.empty());
    const Result countered = Fight(110, swordsman, 40, {307}, 0);
    EXPECT_TRUE(countered.won);
    EXPECT_EQ(countered.labels, std::vector<std::string>(6, R"(["FanJi"])"));
}

TEST(BuffsBattle, AnAlchemistsAcidTurnsALostDuelIntoAWinWhileTheGoldLasts) {
    BuffTables tables;
    // 20 a hit needs 15 hits, the foe's 25 needs 12; every flask adds at least 10 for one gold.
    const Stats alchemist{.atk = 20, .hp = 300, .spd = 5000};
    EXPECT_FALSE(Fight(213, alchemist, 25, {}, 100).won);
    EXPECT_TRUE(Fight(213, alchemist, 25, {403}, 100).won);
    // Without gold the flasks stay empty: only the labels of the 11 hits it survives show.
    const Result broke = Fight(213, alchemist, 25, {403}, 0);
    EXPECT_FALSE(broke.won);
    EXPECT_EQ(broke.labels, std::vector<std::string>(11, R"(["FanJi"])"));
}

// A crowded battle with buffs of both camps on both kinds of moments.
std::vector<std::string> CrowdedBattle() {
    Stage s;
    s.Rescript(ScriptedRandomSource::Mode::Fallback, 23);
    for (int32_t id : {300, 302, 303, 306, 307, 308, 309, 310, 312, 314, 400, 401,
                       402, 403, 404, 405, 408, 409, 410, 412, 414, 355, 200}) {
        s.Buy(id);
    }
    s.engine.rsrcGold = 50;
    const int32_t players[] = {120, 121, 122, 123, 124, 220, 221, 222, 223, 224, 130, 233};
    int32_t col = 0;
    for (int32_t id : players) {
        s.Put(id, col / 7, col % 7, Side::Player, {.atk = 40, .hp = 400, .spd = 3000 + 37 * col});
        ++col;
    }
    for (int32_t i = 0; i < 8; ++i) {
        s.Put(i % 2 == 0 ? 320 : 330, 4 + i / 4, i % 4 + 2, Side::Enemy, {.atk = 60, .hp = 900, .spd = 3100 + 53 * i});
    }
    s.ClearEvents();
    s.battle.CreateBattle();
    return Describe(s.engine);
}

TEST(BuffsBattle, TheSameBattleWithBuffsOfBothCampsReplaysIdentically) {
    BuffTables tables;
    const std::vector<std::string> first = CrowdedBattle();
    const std::vector<std::string> second = CrowdedBattle();
    EXPECT_EQ(first, second);
    // The buffs did take part.
    size_t labels = 0;
    for (const std::string& line : first) {
        labels += line.rfind("Timing ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(labels, 10u);
}

}  // namespace
}  // namespace BuffsTest
