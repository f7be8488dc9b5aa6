// The battle engine: the frame of a battle, the order of actions in a tick, target locking,
// the time-limit punishment, the helper, changes of side and the tick cap.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Battle/BattleTestBuffs.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"
#include "Config/DramaConfigMgr.h"

namespace BattleTest {
namespace {

// Reads the order of actions back from the event list: one id per CharaAttack, in the order the
// attacks were reported. A turn that ended without an attack leaves no trace here.
std::vector<int32_t> AttackerIDs(const BaseEngine& iEngine) {
    std::vector<int32_t> ids;
    for (const BattleEvent* attack : OfType(iEngine, BtlEvtType::CharaAttack)) {
        ids.push_back(attack->Source()->id);
    }
    return ids;
}

// Runs single ticks or whole battles on a small board. Randomness comes from a script that a test
// installs with Script(), which makes each draw, its bounds and its answer part of the
// expectation.
class BattleRun : public ::testing::Test {
protected:
    BattleTables tables;
    TestEngine engine{5, 5};
    BattleEngine& battle = *engine.BtlEngine();
    std::vector<Firing> log;

    // A character whose gauge fills in the next tick.
    CheChara* Ready(int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats) {
        CheChara* chara = Make(engine, iID, iRow, iCol, iSide, iStats);
        // The tick adds the speed to the gauge, so this start value lands exactly on the threshold
        // and the turn leaves a gauge of 0. Speed must not be changed afterwards, or the gauge
        // misses that mark.
        chara->ActCounter = BattleEngine::actThreshold - chara->Speed();
        // This rule draws no random number, so the target follows from the hit points alone.
        chara->lockWay = LockChara::MostHPEnemy;
        return chara;
    }
};

TEST_F(BattleRun, ActorsGoBySpeedRankAndHitPointsThenByGatheringOrder) {
    struct Case {
        const char* name;
        // player 1, player 2, enemy 1, enemy 2: row id, speed, hit points
        std::array<std::array<int32_t, 3>, 4> actors;
        std::vector<int32_t> order;
    };
    // Each row after the full tie changes one key, and what is still equal falls back to gathering
    // order, players before enemies. With hit points 500, 501, 502 and 500 the order is 310, 111,
    // and then 110 before 314. The rank row shows an enemy going before the players.
    const std::vector<Case> cases = {
        {"full tie", {{{110, 100, 500}, {111, 100, 500}, {310, 100, 500}, {314, 100, 500}}}, {110, 111, 310, 314}},
        {"speed", {{{110, 100, 500}, {111, 100, 500}, {310, 100, 500}, {314, 101, 500}}}, {314, 110, 111, 310}},
        {"rank", {{{110, 100, 500}, {121, 100, 500}, {310, 100, 500}, {430, 100, 500}}}, {430, 121, 110, 310}},
        {"hit points", {{{110, 100, 500}, {111, 100, 501}, {310, 100, 502}, {314, 100, 500}}}, {310, 111, 110, 314}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine local{5, 5};
        std::vector<CheChara*> actors;
        for (size_t i = 0; i < 4; ++i) {
            const auto& a = c.actors[i];
            // An attack of 1 against some 500 hit points kills nobody, so the four actors all get
            // their turn and show up in the order.
            CheChara* chara = Make(local, a[0], static_cast<int32_t>(i), 0, i < 2 ? Side::Player : Side::Enemy,
                                   {.atk = 1, .hp = a[2], .spd = a[1]});
            // At speed 100 the gauge reaches the threshold exactly, at 101 it passes it by one.
            chara->ActCounter = BattleEngine::actThreshold - 100;
            chara->lockWay = LockChara::MostHPEnemy;
            actors.push_back(chara);
        }
        local.btlEngine->RunBattle();
        EXPECT_EQ(AttackerIDs(local), c.order);
        for (CheChara* chara : actors) {
            // A turn subtracts the threshold instead of clearing the gauge, so the actor with
            // speed 101 keeps 1 towards its next turn.
            EXPECT_EQ(chara->ActCounter, chara->Speed() - 100);
        }
    }
}

TEST_F(BattleRun, ACharacterKilledEarlierInTheTickNeitherActsNorSpendsItsGauge) {
    CheChara* fast = Ready(110, 0, 0, Side::Player, {.atk = 10, .spd = 200});
    CheChara* victim = Ready(310, 4, 4, Side::Enemy, {.atk = 10, .hp = 5, .spd = 100});
    // Keeps the enemy side occupied after the kill. With 1 hit point against the victim's 5 it is
    // not the one MostHPEnemy picks, and with speed 0 it does not act.
    Make(engine, 310, 4, 3, Side::Enemy, {.hp = 1, .spd = 0});
    battle.RunBattle();
    EXPECT_EQ(AttackerIDs(engine), std::vector<int32_t>{110});
    // The gauge was filled before the actions began, but no turn was taken from it: it stands at
    // the threshold, while the killer's is back at 0. The dead character has also left nextRound,
    // where only the slow enemy remains.
    EXPECT_EQ(victim->ActCounter, BattleEngine::actThreshold);
    EXPECT_EQ(fast->ActCounter, 0);
    EXPECT_EQ(victim->State(), CharaState::Dead);
    EXPECT_EQ(engine.nextRound.size(), 1u);
}

TEST_F(BattleRun, ATurnWithoutATargetIsSpentAllTheSame) {
    CheChara* archer = Ready(112, 2, 2, Side::Player, {.atk = 10, .spd = 100});
    // The only enemies stand on adjacent cells, at distance 1, and this rule then yields no
    // target. The turn produces no event, yet the gauge is paid for; if it were not, the archer
    // would be due again in each following tick.
    archer->lockWay = LockChara::MostDisEnemy;
    Make(engine, 310, 2, 3, Side::Enemy, {.spd = 0});
    Make(engine, 310, 1, 2, Side::Enemy, {.spd = 0});
    battle.RunBattle();
    EXPECT_TRUE(engine.Events.empty());
    EXPECT_EQ(archer->ActCounter, 0);
}

// The candidates are gathered in the order near, chief, hurt, dying. The hidden one has the most
// hit points and more attack than any living rival, so a rule that overlooked stealth would pick
// it.
TEST_F(BattleRun, TargetLockingRules) {
    CheChara* source = Make(engine, 110, 2, 2, Side::Player);
    CheChara* near = Make(engine, 310, 2, 3, Side::Enemy, {.atk = 10, .hp = 50});
    CheChara* chief = Make(engine, 430, 0, 0, Side::Enemy, {.atk = 20, .hp = 300});
    CheChara* hurt = Make(engine, 310, 4, 4, Side::Enemy, {.atk = 30, .hp = 50});
    hurt->hitPoint.SetFinalValue(30);
    CheChara* hidden = Make(engine, 120, 2, 0, Side::Enemy, {.atk = 60, .hp = 900});
    hidden->stealth = true;
    CheChara* dying = Make(engine, 310, 1, 2, Side::Enemy, {.atk = 99, .hp = 50});
    dying->hitPoint.SetFinalValue(0);
    dying->state = CharaState::WaitingToDie;
    struct Case {
        LockChara rule;
        // The upper bound of a draw is exclusive: (0, 4) picks among four candidates, and answer 3
        // is the last of them.
        std::vector<std::array<int32_t, 3>> draws;  // min, max, answer
        CheChara* expected;
    };
    // Apart from RandomEnemy the rules consider only characters that are Alive: the dying one has
    // 0 hit points, yet LeastHPEnemy takes the one with 30. RandomInjuredEnemy draws even for a
    // single candidate, and an unknown rule behaves like None.
    const std::vector<Case> cases = {
        {LockChara::RandomEnemy, {{0, 4, 3}}, dying},  // a dying pick counts
        {LockChara::RandomEnemy, {{0, 4, 0}}, near},
        {LockChara::MostHPEnemy, {}, chief},
        {LockChara::LeastHPEnemy, {}, hurt},
        {LockChara::MostAtkEnemy, {}, hurt},  // the dying one hits hardest but is not Alive
        {LockChara::MostDisEnemy, {}, chief},  // first of the two at distance 4
        {LockChara::LeastDisEnemy, {}, near},
        {LockChara::LeastLvEnemy, {{0, 2, 1}}, hurt},  // the rank-1 ones: near and hurt
        {LockChara::RandomInjuredEnemy, {{0, 1, 0}}, hurt},
        {LockChara::None, {}, nullptr},
        {static_cast<LockChara>(77), {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.rule));
        // A new script per row, so that draws left over from one rule cannot serve the next.
        ScriptedRandomSource& draws = Script(engine);
        for (const auto& d : c.draws) {
            draws.Expect(d[0], d[1], d[2]);
        }
        EXPECT_EQ(battle.LockTarget(source, c.rule), c.expected);
        draws.ExpectAllUsed();
    }
    // An enemy looks among the player's characters; a character on neither side finds none.
    Script(engine);
    EXPECT_EQ(battle.LockTarget(chief, LockChara::MostHPEnemy), source);
    CheChara* outsider = Make(engine, 111, 4, 0, Side::None);
    EXPECT_EQ(battle.LockTarget(outsider, LockChara::RandomEnemy), nullptr);
    EXPECT_EQ(battle.LockTarget(nullptr, LockChara::RandomEnemy), nullptr);
}

// Dead characters remain in the draw pool if they are still on the enemy side, which is why the
// bounds stay (0, 3) throughout. Setting only the state, as here, leaves them on that side.
TEST_F(BattleRun, RandomEnemyRedrawsPastTheDeadAtMostOneHundredTimes) {
    CheChara* source = Make(engine, 110, 2, 2, Side::Player);
    CheChara* dead = Make(engine, 310, 0, 0, Side::Enemy);
    CheChara* alsoDead = Make(engine, 310, 0, 1, Side::Enemy);
    CheChara* alive = Make(engine, 310, 0, 2, Side::Enemy);
    dead->state = CharaState::Dead;
    alsoDead->state = CharaState::Dead;

    ScriptedRandomSource& twice = Script(engine);
    // Index 1 is dead and causes a redraw; index 2 is alive and ends the search after two draws.
    twice.Expect(0, 3, 1).Expect(0, 3, 2);
    EXPECT_EQ(battle.LockTarget(source, LockChara::RandomEnemy), alive);
    twice.ExpectAllUsed();

    ScriptedRandomSource& hundred = Script(engine);
    for (int i = 0; i < 99; ++i) {
        hundred.Expect(0, 3, 0);
    }
    // The hundredth draw is final whatever it hits. It answers 1 where the 99 before it answered
    // 0, so the result shows that the last pick is returned, dead or not; callers cannot rely on a
    // living target.
    hundred.Expect(0, 3, 1);
    EXPECT_EQ(battle.LockTarget(source, LockChara::RandomEnemy), alsoDead);
    hundred.ExpectAllUsed();
}

TEST_F(BattleRun, RulesWithoutALivingCandidateGiveNoneAndDrawNothing) {
    CheChara* source = Make(engine, 110, 2, 2, Side::Player);
    for (int32_t col : {0, 1}) {
        CheChara* dying = Make(engine, 310, 0, col, Side::Enemy, {.hp = 50});
        dying->hitPoint.SetFinalValue(0);
        dying->state = CharaState::WaitingToDie;
    }
    Script(engine);
    // RandomEnemy is missing from this list because it accepts a dying character. It is tried
    // below with no enemy on the board, where it too returns null without a draw.
    for (LockChara rule : {LockChara::MostHPEnemy, LockChara::LeastHPEnemy, LockChara::MostAtkEnemy,
                           LockChara::MostDisEnemy, LockChara::LeastDisEnemy, LockChara::LeastLvEnemy,
                           LockChara::RandomInjuredEnemy}) {
        EXPECT_EQ(battle.LockTarget(source, rule), nullptr) << static_cast<int32_t>(rule);
    }
    ClearBoard(engine);
    Make(engine, 110, 2, 2, Side::Player);
    EXPECT_EQ(battle.LockTarget(engine.allCharas.front(), LockChara::RandomEnemy), nullptr);
}

TEST_F(BattleRun, ThePunishmentGrowsByAFifthAndSaturates) {
    CheChara* player = Make(engine, 110, 0, 0, Side::Player, {.hp = 1000});
    CheChara* enemy = Make(engine, 310, 4, 4, Side::Enemy, {.hp = 1000});
    ScriptedRandomSource& draws = Script(engine);
    // The strength starts at 1 and is multiplied by 1.2 after each strike, while the damage is its
    // whole part: 1, 1.2, 1.44 and 1.73 deal 1, then 2.07 deals 2, and the twelfth strike, at
    // about 7.43, deals 7. The fraction is kept between strikes, or the damage would stay at 1.
    const std::vector<int32_t> damages = {1, 1, 1, 1, 2, 2, 2, 3, 4, 5, 6, 7};
    for (size_t i = 0; i < damages.size(); ++i) {
        // The first draw chooses the side, 50 still being the player's and 51 the enemy's, and the
        // second chooses a victim there. Alternating the two spreads the strikes evenly.
        draws.Roll(i % 2 == 0 ? 50 : 51).Expect(0, 1, 0);
    }
    std::vector<int32_t> dealt;
    std::vector<int32_t> victims;
    for (size_t i = 0; i < damages.size(); ++i) {
        // Cleared so that the single CreateValue found below belongs to this strike.
        engine.Events.clear();
        battle.ExectueTenBatsu();
        const auto values = OfType(engine, BtlEvtType::CreateValue);
        ASSERT_EQ(values.size(), 1u);
        dealt.push_back(values[0]->GetInt(0));
        victims.push_back(values[0]->Source()->id);
    }
    draws.ExpectAllUsed();
    EXPECT_EQ(dealt, damages);
    EXPECT_EQ(victims, (std::vector<int32_t>{110, 310, 110, 310, 110, 310, 110, 310, 110, 310, 110, 310}));
    // The twelve damages add up to 35, so no strike was lost or counted twice.
    EXPECT_EQ(player->HP() + enemy->HP(), 2000 - 35);

    // Three billion does not fit into an int32_t. The damage stops at the largest value,
    // 2147483647, instead of wrapping to a negative number, and the hit points stop at 0.
    battle.tenbatsu = 3.0e9f;
    Script(engine).Roll(1).Expect(0, 1, 0);
    engine.Events.clear();
    battle.ExectueTenBatsu();
    EXPECT_EQ(OfType(engine, BtlEvtType::CreateValue).at(0)->GetInt(0), 2147483647);
    EXPECT_EQ(player->HP(), 0);
}

TEST_F(BattleRun, APunishmentOfAnEmptySideStrikesNobody) {
    Make(engine, 310, 4, 4, Side::Enemy, {.hp = 1000});
    ScriptedRandomSource& draws = Script(engine);
    // Roll 1 picks the player's side, which is empty. The victim is drawn all the same, with
    // bounds (0, 0), so both draws are consumed although nobody is hit; the strength does not grow
    // for such a strike.
    draws.Roll(1).Expect(0, 0, 0);
    battle.ExectueTenBatsu();
    draws.ExpectAllUsed();
    EXPECT_TRUE(engine.Events.empty());
    EXPECT_EQ(battle.tenbatsu, 1.0f);
}

TEST_F(BattleRun, ThePunishmentStrikesEverySecondFromTheThirtieth) {
    Make(engine, 110, 0, 0, Side::Player, {.hp = 1000, .spd = 0});
    Make(engine, 310, 4, 4, Side::Enemy, {.hp = 1000, .spd = 0});
    // At 50 ticks a second, 1500 ticks make 30 seconds. The loop covers ticks 1499 to 1558, which
    // hold the strikes at 1500 and 1550 but not the one at 1600.
    battle.timeCount = 1498;
    ScriptedRandomSource& draws = Script(engine, ScriptedRandomSource::Mode::Fallback);
    std::vector<int32_t> strikes;
    for (int i = 0; i < 60; ++i) {
        // Nobody has any speed, so a change in the number of draws can only come from the
        // punishment. Each strike takes two, for side and victim, hence four in the end.
        const size_t before = draws.DrawCount();
        battle.RunBattle();
        if (draws.DrawCount() != before) {
            strikes.push_back(battle.timeCount);
        }
    }
    EXPECT_EQ(strikes, (std::vector<int32_t>{1500, 1550}));
    EXPECT_EQ(draws.DrawCount(), 4u);
}

TEST_F(BattleRun, ABattleAppendsItsFrameAndClearsArmor) {
    // Speed 10000 fills the gauge of 50000 in the fifth tick, and one hit of 100 kills the enemy
    // with 50 hit points. That accounts for four quiet ticks, folded into one line, before the
    // attack.
    CheChara* player = Make(engine, 110, 0, 0, Side::Player, {.atk = 100, .spd = 10000});
    player->lockWay = LockChara::MostHPEnemy;
    player->armor.SetFinalValue(5);
    Make(engine, 310, 0, 1, Side::Enemy, {.hp = 50, .spd = 0});
    RecordingBuff* before = engine.NewEffect<RecordingBuff>("before", -1, std::vector<BuffList*>{&battle.BeforeBattle},
                                                            &log, &engine);
    RecordingBuff* after = engine.NewEffect<RecordingBuff>("after", -1, std::vector<BuffList*>{&battle.AfterBattle},
                                                           &log, &engine);
    size_t beforeAt = 0;
    size_t afterAt = 0;
    before->onRun = [&](CheBase*) { beforeAt = engine.Events.size(); };
    after->onRun = [&](CheBase*) { afterAt = engine.Events.size(); };
    // A larger value than this battle can produce: it must survive, which shows that the record is
    // not reset at the start. The collector of character 111, in contrast, must be gone
    // afterwards.
    battle.LargestBattleValue = 999;
    battle.CharaData.push_back(battle.NewDataCollector(111, DataType::Chara));

    Script(engine);
    battle.CreateBattle();
    EXPECT_EQ(Folded(engine), "None 0.5 - - [1.3f]\n"
                              "GameStage 1.5 - - [false]\n"
                              "None 0.02 - - [] x4\n"
                              "CharaAttack 0 110@(0,0) 310@(0,1) [100]\n"
                              "CreateValue 0 310@(0,1) 110@(0,0) [100]\n"
                              "HPRefresh 0 310@(0,1) - [-100, 0, 50, true]\n"
                              "RemoveChess 0 310@(0,1) - []\n"
                              "None 0.02 - - []\n"
                              "ArmorRefresh 0 110@(0,0) - [0, -5]\n"
                              "None 1 - - [1f]\n"
                              "BattleData 0 - - []\n");
    // The positions are event counts at the moment of firing. BeforeBattle fires after the two
    // opening events; AfterBattle fires after the eleventh, the pause of the last tick, and so
    // ahead of ArmorRefresh, which means its buffs still find the armor in place.
    EXPECT_EQ(beforeAt, 2u);
    EXPECT_EQ(afterAt, 11u);
    EXPECT_EQ(battle.timeCount, 5);
    EXPECT_EQ(player->Armor(), 0);
    ASSERT_EQ(battle.CharaData.size(), 1u);
    EXPECT_EQ(battle.CharaData[0]->DataID(), 110);
    EXPECT_EQ(battle.LargestBattleValue, 999);
}

TEST_F(BattleRun, AnEmptySideStillGetsOneTick) {
    Make(engine, 110, 0, 0, Side::Player, {.spd = 0});
    Script(engine);
    battle.CreateBattle();
    EXPECT_EQ(battle.timeCount, 1);
    // The end of the battle is checked after a tick, not before the first one. The three None
    // events are the opening pause, that one tick and the closing pause.
    EXPECT_EQ(OfType(engine, BtlEvtType::None).size(), 3u);
}

// Only the story and wild engine resets the gauges; the others carry them into the next battle.
TEST(BattleGauges, AreResetOnlyByTheStoryEngine) {
    BattleTables tables;
    auto chess = MakeChessWorld();
    TestEngine base;
    TestEngine rpg(5, 5, EngineKind::RPG);
    struct Case {
        const char* name;
        BaseEngine* engine;
        int32_t ticks;
    };
    // With 45000 carried over, one tick of 10000 gives 55000: the character acts at once and keeps
    // 5000. After a reset it needs five ticks and ends on 0.
    for (const Case& c : {Case{"story", chess->engine.get(), 5}, Case{"other", &base, 1}, Case{"role-playing", &rpg, 1}}) {
        SCOPED_TRACE(c.name);
        CheChara* player = Make(*c.engine, 110, 0, 0, Side::Player, {.atk = 100, .spd = 10000});
        player->lockWay = LockChara::MostHPEnemy;
        player->ActCounter = 45000;
        Make(*c.engine, 310, 0, 1, Side::Enemy, {.hp = 50, .spd = 0});
        c.engine->gameRandom = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback);
        c.engine->btlEngine->CreateBattle();
        EXPECT_EQ(c.engine->btlEngine->timeCount, c.ticks);
        EXPECT_EQ(player->ActCounter, c.ticks == 1 ? 5000 : 0);
    }
}

TEST(BattleStart, TheStoryEngineShowsTheSceneAndGivesBonusesBeforeEachFirstMove) {
    BattleTables tables;
    auto world = MakeChessWorld();
    ChessEngine& engine = *world->engine;
    BattleEngine& battle = *engine.BtlEngine();
    // One pending scene, to be reported as the first event of the battle and taken off the list.
    engine.allDramas.push_back(&DramaConfigMgr::Instance().Get(1));
    CheChara* first = Make(engine, 110, 0, 0, Side::Player, {.atk = 100, .spd = 0});
    CheChara* second = Make(engine, 111, 0, 1, Side::Player, {.atk = 100, .spd = 0});
    CheChief* chief = Make<CheChief>(engine, 430, 6, 6, Side::Enemy, {.hp = 1, .spd = 0});
    first->lockWay = second->lockWay = LockChara::MostHPEnemy;
    // A full gauge would let this character act in the first tick despite its speed of 0. The
    // battle can only go without moves because the gauge is reset at the start.
    second->ActCounter = BattleEngine::actThreshold;

    std::vector<Firing> log;
    std::vector<size_t> at;
    for (BuffList* list : {&battle.FirstMove, &chief->FirstMove}) {
        RecordingBuff* buff =
            engine.NewEffect<RecordingBuff>("first", -1, std::vector<BuffList*>{list}, &log, &engine);
        // Stores how many events existed when the buff ran. The entries of at run parallel to
        // those of log, so at[0] belongs to the first guard, at[1] to the second and at[2] to the
        // chief.
        buff->onRun = [&](CheBase*) { at.push_back(engine.Events.size()); };
    }
    engine.gameRandom = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback);
    // Nobody can move: the punishment ends the battle.
    battle.CreateBattle();

    ASSERT_GE(engine.Events.size(), 3u);
    EXPECT_EQ(engine.Events.at(0).Type(), BtlEvtType::DramaShow);
    EXPECT_TRUE(engine.allDramas.empty());
    EXPECT_EQ(Describe(engine.Events.at(1)), "None 0.5 - - [1.3f]");
    // The guard gets no first-move buffs of its own (a shared list serves every class that
    // passes its gate); the chief's own list runs with the chief as target.
    EXPECT_EQ(log, (std::vector<Firing>{{"first", 110, {}}, {"first", 111, {}}, {"first", 430, {}}}));
    ASSERT_EQ(at.size(), 3u);
    // Finds the stat refreshes of one character by event index. The limit at.back() shuts out
    // later HPRefresh events from the punishment, so at must not be empty when this is called.
    auto refreshesOf = [&](const CheChara* c) {
        std::vector<size_t> positions;
        for (size_t i = 0; i < engine.Events.size(); ++i) {
            const BattleEvent& e = engine.Events[i];
            if (e.Source() == c && (e.Type() == BtlEvtType::AtkRefresh || e.Type() == BtlEvtType::HPRefresh ||
                                    e.Type() == BtlEvtType::SpdRefresh) && i < at.back()) {
                positions.push_back(i);
            }
        }
        return positions;
    };
    const auto firstRefreshes = refreshesOf(first);
    const auto secondRefreshes = refreshesOf(second);
    ASSERT_EQ(firstRefreshes.size(), 3u);
    ASSERT_EQ(secondRefreshes.size(), 3u);
    // An event count is also the index of the next event. An index below at[0] was therefore there
    // before the first guard's buff ran, and one equal to at[0] came right after it. Hence the
    // strict comparison here and the looser one below.
    EXPECT_LT(firstRefreshes.back(), at[0]);
    EXPECT_LE(at[0], secondRefreshes.front());
    EXPECT_LT(secondRefreshes.back(), at[1]);
    // No event lies between the second guard's firing and the chief's, so the chief gets no bonus
    // refreshes in between.
    EXPECT_EQ(at[1], at[2]);
    EXPECT_EQ(second->ActCounter, 0);
}

TEST_F(BattleRun, TheTickCapEndsABattleThatCannotEnd) {
    Make(engine, 110, 0, 0, Side::Player, {.spd = 0});
    Make(engine, 310, 0, 1, Side::Enemy, {.spd = 0});
    // Starting one tick short of the cap saves running a whole battle. The tick that reaches the
    // cap still passes; the next one throws.
    battle.timeCount = BattleEngine::MaxBattleTicks - 1;
    Script(engine, ScriptedRandomSource::Mode::Fallback);
    battle.RunBattle();
    EXPECT_THROW(battle.RunBattle(), EngineError);
}

// A character that gets up again whenever it would die.
class Undying final : public CheChara {
public:
    using CheChara::CheChara;
    // Does not call the base version, so the usual removal from the board and the side does not
    // take place and the character is back at full hit points.
    void ExecuteDeath() override {
        hitPoint.SetFinalValue(MaxHP());
        state = CharaState::Alive;
    }
};

TEST_F(BattleRun, ASideThatCannotEmptyEndsInAnError) {
    Script(engine, ScriptedRandomSource::Mode::Fallback);
    // One such character per side, both without speed or attack. The punishment can bring them
    // down but not empty a side, so the loop in CreateBattle has only the tick cap left to end it.
    for (int32_t col : {0, 1}) {
        auto* undying = engine.NewPiece<Undying>(CharaConfigMgr::Instance().Get(110), 0, col, 1.0, 0, 0, 0, &engine);
        SetStats(*undying, {.atk = 0, .spd = 0});
        Place(engine, undying, 0, col, col == 0 ? Side::Player : Side::Enemy);
    }
    EXPECT_THROW(battle.CreateBattle(), EngineError);
    // The error comes with the count standing at the cap, so the tick that would go beyond it is
    // not counted.
    EXPECT_EQ(battle.timeCount, BattleEngine::MaxBattleTicks);
}

TEST_F(BattleRun, ConvertingMovesToTheEndOfTheOtherSide) {
    CheChara* a = Make(engine, 110, 0, 0, Side::Player, {.hp = 40});
    CheChara* b = Make(engine, 111, 0, 1, Side::Player);
    CheChara* e = Make(engine, 310, 1, 0, Side::Enemy, {.hp = 30});
    CheChara* loose = Make(engine, 112, 2, 0, Side::None, {.hp = 20});
    // Takes the character out of its own list and appends it to the other: nextRound was {e} and
    // becomes {e, a}. The order matters because gathering order settles ties between actors.
    battle.ConvertChara(a);
    EXPECT_EQ(engine.allCharas, std::vector<CheChara*>{b});
    EXPECT_EQ(engine.nextRound, (std::vector<CheChara*>{e, a}));
    battle.ConvertChara(e);
    EXPECT_EQ(engine.allCharas, (std::vector<CheChara*>{b, e}));
    battle.ConvertChara(loose);
    // The event carries the new side, true for the player's, and the current hit points. A
    // character on neither side is reported with false, just like one that goes over to the enemy.
    EXPECT_EQ(Describe(engine), (std::vector<std::string>{"InfoRefresh 0 110@(0,0) - [false, 40]",
                                                          "InfoRefresh 0 310@(1,0) - [true, 30]",
                                                          "InfoRefresh 0 112@(2,0) - [false, 20]"}));
    // Friendship follows the present lists and not the side a character started on: b and e now
    // stand together, while a has become a stranger to b.
    EXPECT_TRUE(battle.CheckFriend(b, e));
    EXPECT_TRUE(battle.CheckFriend(a, a));
    EXPECT_FALSE(battle.CheckFriend(a, b));
    EXPECT_TRUE(battle.CheckFriend(loose, a));  // neither side: the enemy list is asked
    EXPECT_FALSE(battle.CheckFriend(b, nullptr));
}

// Needs the story world, as that engine supplies the helper. Each member is initialised from one
// above it, so the order of declaration must stay. The helper pointer can be null, which is why
// the tests assert it first.
class BattleHelper : public ::testing::Test {
protected:
    BattleTables tables;
    std::unique_ptr<ChessWorld> world = MakeChessWorld(proto::SD_Eazy, {13});
    ChessEngine& engine = *world->engine;
    BattleEngine& battle = *engine.BtlEngine();
    CheChara* helper = engine.Helper();
};

TEST_F(BattleHelper, AbsorbsThePlayerSideAndCopiesItselfOutsideBossFootprints) {
    ASSERT_NE(helper, nullptr);
    SetStats(*helper, {.atk = 50, .hp = 500, .spd = 200});
    Place(engine, helper, 6, 6, Side::Player);
    CheChara* a = Make(engine, 110, 3, 3, Side::Player, {.atk = 30, .hp = 100, .spd = 100});
    CheChara* b = Make(engine, 210, 4, 4, Side::Player, {.atk = 50, .hp = 100, .spd = 500});
    CheChara* c = Make(engine, 111, 5, 5, Side::Player, {.atk = 1, .hp = 3, .spd = 19});
    CheBoss* boss = Make<CheBoss>(engine, 551, 1, 1, Side::Enemy);
    // Drops what the setup reported, so that the line numbers used below count from the first
    // absorption.
    engine.Events.clear();

    ScriptedRandomSource& draws = Script(engine);
    // Each absorbed character adds 30 percent of its hit points or of its attack, as drawn, and 5
    // percent of its speed. From a come 30 hit points and 5 speed, from b 15 attack and 25 speed.
    // From c come 1 hit point, although 30 percent of 3 is 0.9, and no speed, since 0.95 is cut to
    // 0.
    draws.Expect(0, 2, 1).Expect(0, 2, 0).Expect(0, 2, 1);  // a: hit points, b: attack, c: hit points
    // The number of copies is drawn from 3 to 5. This comes after the absorptions, so the cells
    // they cleared count as free.
    draws.Expect(3, 6, 4);
    // 49 cells, helper and boss standing, the boss's 8 free neighbours left out.
    draws.Expect(0, 39, 0).Expect(-10, 11, 0);
    // Each copy takes its cell out of the pool, which shrinks the bound from 39 to 36. The second
    // draw is the copy's speed offset, from -10 to 10, added to the helper's 230.
    draws.Expect(0, 38, 0).Expect(-10, 11, 3);
    draws.Expect(0, 37, 36).Expect(-10, 11, 0);
    draws.Expect(0, 36, 0).Expect(-10, 11, -10);
    battle.ExecuteHelperEffect();
    draws.ExpectAllUsed();

    const std::vector<std::string> absorbA = {
        "GameAudio 0 - - [\"Skill/Absorb\"]", "MoveChess 0.5 110@(3,3) - [6, 6, false]", "RemoveChess 0 110@(3,3) - []",
        "HPRefresh 0 610@(6,6) - [30, 530, 530, false]", "SpdRefresh 0 610@(6,6) - [205]"};
    std::vector<std::string> lines = Describe(engine);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), absorbA);
    EXPECT_EQ(lines.at(8), "AtkRefresh 0 610@(6,6) - [65]");
    EXPECT_EQ(lines.at(9), "SpdRefresh 0 610@(6,6) - [230]");
    EXPECT_EQ(lines.at(13), "HPRefresh 0 610@(6,6) - [1, 531, 531, false]");
    EXPECT_EQ(lines.at(14), "SpdRefresh 0 610@(6,6) - [230]");
    EXPECT_EQ(lines.at(15), "GameAnime 0.5 - - [\"Battle/fuzhi_SkeletonData\", \"Skill/CopyZorbel\", false, 1.2f, true, "
                            "0f, 0, 3]");
    EXPECT_EQ(lines.at(16), "CreateChess 0.5 610@(0,3) - [true, 65, 531]");
    // Three absorptions with five events each and four copies with two each make 15 + 8 = 23.
    EXPECT_EQ(lines.size(), 23u);

    // An absorbed piece keeps its own coordinates although its cell on the board is empty, so the
    // position stored in a piece does not prove that it still stands there.
    EXPECT_EQ(a->rowIdx, 3);
    EXPECT_EQ(engine.GetChess(3, 3), nullptr);
    EXPECT_EQ(engine.GetChess(4, 4), nullptr);
    EXPECT_EQ(engine.GetChess(5, 5), nullptr);
    ASSERT_EQ(engine.allCharas.size(), 5u);
    EXPECT_EQ(engine.allCharas[0], helper);
    const CellList footprint = engine.GetPosAsRect(boss->rowIdx, boss->colIdx, 1);
    std::vector<Cell> copyCells;
    std::vector<int32_t> copySpeeds;
    for (size_t i = 1; i < engine.allCharas.size(); ++i) {
        const CheChara* copy = engine.allCharas[i];
        EXPECT_EQ(copy->id, 610);
        EXPECT_EQ(copy->Atk(), 65);
        EXPECT_EQ(copy->MaxHP(), 531);
        copyCells.push_back({copy->rowIdx, copy->colIdx});
        copySpeeds.push_back(copy->Speed());
        EXPECT_EQ(engine.GetChess(copy->rowIdx, copy->colIdx), copy);
    }
    // Free cells are numbered row by row. Index 0 gives (0,3), the first cell of row 0 clear of
    // the boss, and then (0,4). Index 36 is the last of 37, (6,5), next to the helper in the
    // corner, and index 0 after that gives (0,5).
    EXPECT_EQ(copyCells, (std::vector<Cell>{{0, 3}, {0, 4}, {6, 5}, {0, 5}}));
    EXPECT_EQ(copySpeeds, (std::vector<int32_t>{230, 233, 230, 220}));
    EXPECT_EQ(helper->Speed(), 230);
    (void)b;
    (void)c;
}

TEST_F(BattleHelper, MakesNoMoreCopiesThanFreeCells) {
    ASSERT_NE(helper, nullptr);
    Place(engine, helper, 0, 0, Side::Player);
    for (auto& row : engine.chessBoard) {
        for (ChessTile& tile : row) {
            // Locked tiles do not count as free, which leaves just (6,5) and (6,6).
            tile.locked = !(tile.rowIdx == 6 && tile.colIdx >= 5);
        }
    }
    ScriptedRandomSource& draws = Script(engine);
    // Five copies are drawn but only two cells exist. Copying stops when the pool is empty,
    // without a further draw from an empty range, and the side ends with the helper and two
    // copies.
    draws.Expect(3, 6, 5).Expect(0, 2, 1).Expect(-10, 11, 0).Expect(0, 1, 0).Expect(-10, 11, 0);
    battle.ExecuteHelperEffect();
    draws.ExpectAllUsed();
    EXPECT_EQ(engine.allCharas.size(), 3u);
}

TEST_F(BattleHelper, DoesNothingOffThePlayerSideOrOutsideTheStoryEngine) {
    ASSERT_NE(helper, nullptr);
    // There is someone to absorb, but the helper has not been placed on the player's side, so
    // nothing may happen.
    Make(engine, 110, 3, 3, Side::Player);
    Script(engine);
    battle.ExecuteHelperEffect();
    EXPECT_TRUE(engine.Events.empty());

    TestEngine other;
    // The same id as the helper, on the right side and with a neighbour to absorb: what stops the
    // effect here is the kind of engine alone.
    Make(other, 610, 0, 0, Side::Player);
    Make(other, 110, 0, 1, Side::Player);
    Script(other);
    other.btlEngine->ExecuteHelperEffect();
    EXPECT_TRUE(other.Events.empty());
}

}  // namespace
}  // namespace BattleTest
