// Attacks, damage through armor, heals, taunts, the bomb's explosion and the timing gates.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Engine/Battle/BattleTestBuffs.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"

namespace BattleTest {
namespace {

// Members are built from top to bottom: the tables come before the engine, and battle is a
// reference into the engine, so this order has to stay.
class BattleCombat : public ::testing::Test {
protected:
    BattleTables tables;
    TestEngine engine{7, 7};
    BattleEngine& battle = *engine.BtlEngine();
    // Shared by the buffs made with Buff(), so it also shows the order of firings across different
    // lists. An entry reads tag, id of the character the buff ran for, ids of the targets.
    std::vector<Firing> log;

    // Hooks a recording buff into ioList, which may be one of the battle engine's timing lists or
    // a list of a single leader or boss. The pointer is returned so that a test can attach its own
    // onRun.
    RecordingBuff* Buff(const std::string& iTag, BuffList& ioList) {
        return engine.NewEffect<RecordingBuff>(iTag, -1, std::vector<BuffList*>{&ioList}, &log, &engine);
    }
};

// With armor 30 a hit of 50 empties the armor and the remaining 20 take the hit points from 100 to
// 80. ArmorRefresh carries the armor left and the full hit (-50), not the 30 absorbed; HPRefresh
// carries the change, the new value and the maximum. A hit the armor absorbs completely sends no
// HPRefresh, and a hit of 0 shows just its number.
TEST_F(BattleCombat, ArmorTakesTheHitBeforeTheHitPoints) {
    struct Case {
        int32_t armor;
        int32_t hit;
        std::vector<std::string> events;
        int32_t armorAfter;
        int32_t hpAfter;
    };
    const std::vector<Case> cases = {
        {30, 50,
         {"CreateValue 0 110@(1,1) 310@(1,2) [50]", "ArmorRefresh 0 110@(1,1) - [0, -50]",
          "HPRefresh 0 110@(1,1) - [-20, 80, 100, true]"},
         0, 80},
        {30, 20, {"CreateValue 0 110@(1,1) 310@(1,2) [20]", "ArmorRefresh 0 110@(1,1) - [10, -20]"}, 10, 100},
        {30, 30, {"CreateValue 0 110@(1,1) 310@(1,2) [30]", "ArmorRefresh 0 110@(1,1) - [0, -30]"}, 0, 100},
        {0, 20, {"CreateValue 0 110@(1,1) 310@(1,2) [20]", "HPRefresh 0 110@(1,1) - [-20, 80, 100, true]"}, 0, 80},
        {0, 0, {"CreateValue 0 110@(1,1) 310@(1,2) [0]"}, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("armor " + std::to_string(c.armor) + ", hit " + std::to_string(c.hit));
        // A new engine for each case, so that neither events nor characters carry over.
        TestEngine local{7, 7};
        CheChara* victim = Make(local, 110, 1, 1, Side::Player, {.hp = 100});
        CheChara* source = Make(local, 310, 1, 2, Side::Enemy);
        victim->armor.SetFinalValue(c.armor);
        victim->SettleDamage(c.hit, source, false);
        // A described event reads type, a number, the two characters as id@(row,column) or '-',
        // then the extras. CreateValue names the victim first and the source second; CharaAttack
        // names the attacker first.
        EXPECT_EQ(Describe(local), c.events);
        EXPECT_EQ(victim->Armor(), c.armorAfter);
        EXPECT_EQ(victim->HP(), c.hpAfter);
    }
}

// The last argument of SettleDamage adds the shake and the animation ahead of the damage. With a
// null source the damage still lands, 50 to 46, and the source column stays '-'.
TEST_F(BattleCombat, ThePunishmentShakesAndStrikesWithoutASource) {
    CheChara* victim = Make(engine, 310, 2, 3, Side::Enemy, {.hp = 50});
    victim->SettleDamage(4, nullptr, true);
    EXPECT_EQ(Describe(engine), (std::vector<std::string>{
                                    "ScreenShake 0 - - [1, 0.03f, 50f, 3000f]",
                                    "GameAnime 0.2 310@(2,3) - [\"Battle/tianfa_SkeletonData\", \"Skill/Tenbatsu\", "
                                    "false, 0.7f, true, 0f]",
                                    "CreateValue 0 310@(2,3) - [4]",
                                    "HPRefresh 0 310@(2,3) - [-4, 46, 50, true]",
                                }));
}

// Healing 500 at 70 stops at the maximum of 100, yet the event reports the 500 that was asked for.
TEST_F(BattleCombat, HitPointsClampAndAZeroChangeDoesNothing) {
    CheChara* chara = Make(engine, 110, 0, 0, Side::Player, {.hp = 100});
    chara->SettleHP(0);
    EXPECT_TRUE(engine.Events.empty());
    chara->SettleHP(-30);
    chara->SettleHP(500);
    EXPECT_EQ(chara->HP(), 100);
    // Near the cap a heal must not wrap around.
    chara->hitPoint = BaseProperty(BattleEngine::MaxPptValue - 1, BattleEngine::MaxPptValue);
    // MaxPptValue is 2,000,000,000 here, so the plain sum of 1,999,999,999 and 2,000,000,000 would
    // exceed a signed 32-bit integer; the result has to be capped without overflowing first.
    chara->SettleHP(BattleEngine::MaxPptValue);
    EXPECT_EQ(chara->HP(), BattleEngine::MaxPptValue);
    chara->SettleHP(-2147483647);
    EXPECT_EQ(chara->HP(), 0);
    // The part of the loss below zero is kept: 2,147,483,647 - 2,000,000,000 = 147,483,647.
    EXPECT_EQ(chara->hitPoint.NegativeOverflow(), 147483647);
    // Index 1 is the heal of 500, because the change of 0 at the start left no event.
    EXPECT_EQ(Describe(engine.Events.at(1)), "HPRefresh 0 110@(0,0) - [500, 100, 100, true]");
}

// Reaching zero only queues the character; the removal happens later, inside RunBattle. A second
// hit while it waits must not queue it again, and a cure raises the hit points to 50 without
// taking it off the queue.
TEST_F(BattleCombat, ZeroHitPointsWaitToDieOnceAndAHealDoesNotSave) {
    CheChara* chara = Make(engine, 110, 0, 0, Side::Player, {.hp = 100, .spd = 0});
    CheChara* healer = Make(engine, 111, 0, 1, Side::Player, {.spd = 0});
    Make(engine, 310, 4, 4, Side::Enemy, {.spd = 0});
    chara->SettleHP(-100);
    chara->SettleHP(-5);
    EXPECT_EQ(chara->State(), CharaState::WaitingToDie);
    EXPECT_EQ(battle.WaitingToDieList, std::vector<CheChara*>{chara});
    healer->DoCure(chara, 50);
    EXPECT_EQ(chara->HP(), 50);
    EXPECT_EQ(Describe(engine.Events.at(2)), "CharaCure 0 111@(0,1) 110@(0,0) [50]");
    EXPECT_EQ(chara->State(), CharaState::WaitingToDie);

    battle.RunBattle();
    EXPECT_EQ(chara->State(), CharaState::Dead);
    EXPECT_TRUE(battle.WaitingToDieList.empty());
    // The enemy at (4,4) is not missing: allCharas lists the player's side, and enemies stand in
    // nextRound.
    EXPECT_EQ(engine.allCharas, std::vector<CheChara*>{healer});
    EXPECT_EQ(engine.GetChess(0, 0), nullptr);
    // Everyone has speed 0, and the removal is still the last event, so nobody acts after it.
    EXPECT_EQ(Describe(engine.Events.back()), "RemoveChess 0 110@(0,0) - []");
}

// The cases share one attacker and one target, so the loop restores attack and states before setUp
// spoils one of them.
TEST_F(BattleCombat, CuresAndAttacksWithAbsentOrDeadPartiesDoNothing) {
    CheChara* attacker = Make(engine, 110, 0, 0, Side::Player, {.atk = 30});
    CheChara* target = Make(engine, 310, 0, 1, Side::Enemy, {.hp = 50});
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool withTarget;
    };
    const std::vector<Case> cases = {
        {"no target", [] {}, false},
        {"attack 0", [&] { attacker->attack.SetFinalValue(0); }, true},
        {"dead attacker", [&] { attacker->state = CharaState::Dead; }, true},
        {"dead target", [&] { target->state = CharaState::Dead; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attacker->attack.SetFinalValue(30);
        attacker->state = CharaState::Alive;
        target->state = CharaState::Alive;
        c.setUp();
        // The 99s are leftovers from an imagined earlier hit. They have to read 0 afterwards, or a
        // refused attack would seem to have dealt the previous damage.
        attacker->RecentDamage = 99;
        attacker->RecentActualDmg = 99;
        attacker->DoAttack(c.withTarget ? target : nullptr, 30, false, false);
        attacker->DoAttack(c.withTarget ? target : nullptr, 30, true, true);
        attacker->DoCure(c.withTarget ? target : nullptr, 10);
        // Here the cure does go through, and the target stays at 50 because that is its maximum.
        // Its two events are cleared so that the common check below still holds.
        if (std::string(c.name) == "attack 0") {
            // A cure does not need attack.
            ASSERT_EQ(Types(engine), (std::vector<BtlEvtType>{BtlEvtType::CharaCure, BtlEvtType::HPRefresh}));
            engine.Events.clear();
        }
        EXPECT_TRUE(engine.Events.empty());
        EXPECT_EQ(attacker->RecentDamage, 0);
        EXPECT_EQ(attacker->RecentActualDmg, 0);
        EXPECT_EQ(target->HP(), 50);
    }
}

// RecentDamage is the full hit of 50, while RecentActualDmg is what the target really lost, the 20
// it had left.
TEST_F(BattleCombat, AnAttackReportsItsDamageAndTheOverkill) {
    CheChara* attacker = Make(engine, 310, 2, 2, Side::Enemy, {.atk = 50});
    CheChara* target = Make(engine, 110, 2, 3, Side::Player, {.hp = 20});
    target->state = CharaState::WaitingToDie;  // a dying target can still be hit
    attacker->DoAttack(target, 50, false, false);
    EXPECT_EQ(Describe(engine), (std::vector<std::string>{"CharaAttack 0 310@(2,2) 110@(2,3) [50]",
                                                          "CreateValue 0 110@(2,3) 310@(2,2) [50]",
                                                          "HPRefresh 0 110@(2,3) - [-50, 0, 20, true]"}));
    EXPECT_EQ(attacker->RecentDamage, 50);
    EXPECT_EQ(attacker->RecentActualDmg, 20);
    EXPECT_TRUE(battle.CharaData.empty());  // enemies are not counted
}

TEST_F(BattleCombat, ANormalHitFiresItsTimingsAndAnExtraHitNone) {
    // An archer of camp 1 passes the before-attack and double-hit gates; a swordman the
    // strike-back gate; an assassin the kill gate.
    CheChara* archer = Make(engine, 112, 3, 3, Side::Player, {.atk = 10});
    // The weak enemy has 5 hit points, so a hit of 10 kills it and reaches the kill timing. The
    // other targets survive their hits, so no kill is due there.
    CheChara* assassin = Make(engine, 113, 3, 4, Side::Player, {.atk = 10});
    CheChara* swordman = Make(engine, 110, 4, 3, Side::Player, {.atk = 10, .hp = 100});
    CheChara* enemy = Make(engine, 310, 2, 3, Side::Enemy, {.atk = 10, .hp = 100});
    CheChara* weak = Make(engine, 310, 2, 4, Side::Enemy, {.hp = 5});
    Buff("before", battle.BeforeAttack);
    Buff("double", battle.DoubleHit);
    Buff("kill", battle.KillOver);
    Buff("strike", battle.StrikeBack);

    archer->DoAttack(enemy, 10, false, false);
    // The before-attack buff runs ahead of the double-hit one, and both get the attacker as
    // character and the enemy as target.
    EXPECT_EQ(log, (std::vector<Firing>{{"before", 112, {310}}, {"double", 112, {310}}}));
    log.clear();
    archer->DoAttack(enemy, 10, false, true);
    EXPECT_TRUE(log.empty());
    // The count covers both attacks so far: the extra hit, marked by the last argument, sends no
    // CharaAttack.
    EXPECT_EQ(OfType(engine, BtlEvtType::CharaAttack).size(), 1u);

    assassin->DoAttack(weak, 10, false, false);
    EXPECT_EQ(log, (std::vector<Firing>{{"kill", 113, {310}}}));
    log.clear();
    enemy->DoAttack(swordman, 10, false, false);
    // The roles turn round for a strike-back: the buff runs for the swordman that was hit, and the
    // attacker is its target.
    EXPECT_EQ(log, (std::vector<Firing>{{"strike", 110, {310}}}));
    log.clear();
    enemy->DoAttack(swordman, 10, false, true);
    EXPECT_TRUE(log.empty());
}

// The lists here belong to the leader, not to the battle engine, and they run although it stands
// on the enemy side. Their buffs get the character that was hit and no targets. The first hit
// leaves 90 of 100 and fires "double"; the second takes 10 of 10 and fires "double", then "kill";
// the extra hit fires nothing.
TEST_F(BattleCombat, ALeaderRunsItsOwnListsAfterItsNormalAttacks) {
    CheChief* chief = Make<CheChief>(engine, 430, 1, 1, Side::Enemy, {.atk = 10});
    CheChara* tough = Make(engine, 110, 1, 2, Side::Player, {.hp = 100});
    CheChara* weak = Make(engine, 111, 2, 1, Side::Player, {.hp = 10});
    Buff("double", chief->DoubleHit);
    Buff("kill", chief->KillOver);
    chief->DoAttack(tough, 10, false, false);
    chief->DoAttack(weak, 10, false, false);
    chief->DoAttack(tough, 10, false, true);
    EXPECT_EQ(log, (std::vector<Firing>{{"double", 110, {}}, {"double", 111, {}}, {"kill", 111, {}}}));
}

// The two rolls sit on either side of the limit: with stealthHold 60 a roll of 60 keeps the
// stealth and 61 ends it. Losing it sends one CharaStealth event, keeping it sends none.
TEST_F(BattleCombat, AStealthedAttackerRollsToStayHidden) {
    struct Case {
        int32_t roll;
        bool stealthAfter;
    };
    for (const Case& c : {Case{60, true}, Case{61, false}}) {
        SCOPED_TRACE(c.roll);
        TestEngine local{7, 7};
        CheChara* attacker = Make(local, 110, 0, 0, Side::Player, {.atk = 10});
        CheChara* target = Make(local, 310, 0, 1, Side::Enemy, {.hp = 100});
        attacker->stealth = true;
        attacker->stealthHold = 60;
        ScriptedRandomSource& draws = Script(local);
        draws.Roll(c.roll);
        attacker->DoAttack(target, 10, false, false);
        // Fails if the attack did not draw the roll, which the kept stealth alone would not
        // reveal.
        draws.ExpectAllUsed();
        EXPECT_EQ(attacker->Stealth(), c.stealthAfter);
        EXPECT_EQ(OfType(local, BtlEvtType::CharaStealth).size(), c.stealthAfter ? 0u : 1u);
    }
    // Without stealth there is no roll (the strict script has none).
    CheChara* attacker = Make(engine, 110, 0, 0, Side::Player, {.atk = 10});
    CheChara* target = Make(engine, 310, 0, 1, Side::Enemy, {.hp = 100});
    Script(engine);
    attacker->DoAttack(target, 10, false, false);
    EXPECT_EQ(target->HP(), 90);
}

// While the taunter lives, an attack aimed at 110 lands on 430 and the taunt stays for later
// attacks. Once the taunter is dying or dead, the attack drops the taunt and hits the character it
// was aimed at.
TEST_F(BattleCombat, ATauntRedirectsUntilTheTaunterIsDying) {
    struct Case {
        CharaState taunterState;
        int32_t hitID;
        int32_t tauntsLeft;
    };
    for (const Case& c : {Case{CharaState::Alive, 430, 1}, Case{CharaState::WaitingToDie, 110, 0},
                          Case{CharaState::Dead, 110, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.taunterState));
        TestEngine local{7, 7};
        CheChara* attacker = Make(local, 310, 0, 0, Side::Enemy, {.atk = 10});
        CheChara* locked = Make(local, 110, 0, 1, Side::Player, {.hp = 100});
        CheChara* taunter = Make(local, 430, 1, 0, Side::Player, {.hp = 100});
        attacker->BeMocked(taunter);
        EXPECT_EQ(Describe(local.Events.back()),
                  "GameAnime 0 310@(0,0) - [\"Battle/chaofeng_2_SkeletonData\", \"Battle/BeenMocked\", false, 0.7f, "
                  "true, 0f]");
        // Set after BeMocked, so the taunter falls while its taunt is already in place.
        taunter->state = c.taunterState;
        attacker->DoAttack(locked, 10, false, false);
        const auto attacks = OfType(local, BtlEvtType::CharaAttack);
        ASSERT_EQ(attacks.size(), 1u);
        EXPECT_EQ(attacks[0]->Target()->id, c.hitID);
        EXPECT_EQ(attacker->NextTargets(), c.tauntsLeft);
    }
}

// The blast reaches characters two rows and two columns away, at (1,1) and (5,5), and spares the
// one three away at (0,6). The boss and the dying character stand within that reach and are passed
// over.
TEST_F(BattleCombat, TheBombHitsBothSidesButNotBossesOrTheDying) {
    CheChara* bomb = Make(engine, 339, 3, 3, Side::Enemy, {.atk = 40, .hp = 0});
    // Set by hand because the test calls ExecuteDeath directly instead of letting a battle bring
    // the bomb down.
    bomb->state = CharaState::WaitingToDie;
    CheChara* friendly = Make(engine, 310, 1, 1, Side::Enemy, {.hp = 100});
    CheChara* swordman = Make(engine, 110, 3, 4, Side::Player, {.hp = 100});
    CheChara* victim = Make(engine, 113, 5, 5, Side::Player, {.hp = 30});
    CheChara* dying = Make(engine, 111, 2, 3, Side::Player, {.hp = 0});
    dying->state = CharaState::WaitingToDie;
    CheBoss* boss = Make<CheBoss>(engine, 551, 4, 2, Side::Enemy, {.hp = 1000});
    CheChara* far = Make(engine, 112, 0, 6, Side::Player, {.hp = 100});
    Buff("strike", battle.StrikeBack);
    Buff("kill", battle.KillOver);

    bomb->ExecuteDeath();
    EXPECT_EQ(Describe(engine), (std::vector<std::string>{
                                    "ScreenShake 0 - - [1, 0f, 50f, 3000f]",
                                    "GameAnime 0.7 339@(3,3) - [\"SkillEffect/zhadan_SkeletonData\", \"Skill/BigWind\", "
                                    "false, 0.7f, true, 0f]",
                                    "CreateValue 0 310@(1,1) 339@(3,3) [40]",
                                    "HPRefresh 0 310@(1,1) - [-40, 60, 100, true]",
                                    "CreateValue 0 110@(3,4) 339@(3,3) [40]",
                                    "HPRefresh 0 110@(3,4) - [-40, 60, 100, true]",
                                    "CreateValue 0 113@(5,5) 339@(3,3) [40]",
                                    "HPRefresh 0 113@(5,5) - [-40, 0, 30, true]",
                                    "RemoveChess 0 339@(3,3) - []",
                                }));
    // The swordman passes the strike-back gate and was hit, yet nothing fired: the blast deals
    // damage without counting as an attack.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bomb->State(), CharaState::Dead);
    EXPECT_EQ(engine.nextRound, (std::vector<CheChara*>{friendly, boss}));
    // The blast takes the victim to 0 but leaves it waiting; its own death is a separate step.
    EXPECT_EQ(victim->State(), CharaState::WaitingToDie);
    EXPECT_EQ(boss->HP(), 1000);
    EXPECT_EQ(far->HP(), 100);
    EXPECT_EQ(swordman->HP(), 60);
}

// The rattle depends on the gate: a player's 110 passes it, while 112 and an enemy 110 do not. The
// sounds depend on which leader dies.
TEST_F(BattleCombat, DeathRunsTheDeathRattleAndTheLeadersSounds) {
    struct Case {
        int32_t id;
        Side side;
        std::vector<std::string> sounds;
        bool rattle;
    };
    const std::vector<Case> cases = {
        {110, Side::Player, {}, true},  // camp 1 swordman
        {112, Side::Player, {}, false},
        {110, Side::Enemy, {}, false},
        {550, Side::Enemy, {"[\"Battle/DeadBK\"]"}, false},
        {551, Side::Enemy, {"[\"Battle/DeadDG\"]"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TestEngine local{7, 7};
        CheChara* dying = c.id >= 500 ? Make<CheBoss>(local, c.id, 3, 3, c.side) : Make(local, c.id, 3, 3, c.side);
        std::vector<Firing> rattles;
        // Registered by hand because Buff() is tied to the fixture's engine and log, while each
        // case has its own.
        local.NewEffect<RecordingBuff>("rattle", -1, std::vector<BuffList*>{&local.btlEngine->DeathRattle}, &rattles,
                                       &local);
        dying->ExecuteDeath();
        std::vector<std::string> sounds;
        for (const BattleEvent* sound : OfType(local, BtlEvtType::GameAudio)) {
            sounds.push_back(sound->ExtrasText());
        }
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(rattles.size(), c.rattle ? 1u : 0u);
        EXPECT_TRUE(local.allCharas.empty());
        EXPECT_TRUE(local.nextRound.empty());
    }
}

// The cell no longer knows the character, so a removal that went through the board alone would
// leave it in nextRound. The neighbour with the same id has to stay, and the lists are compared by
// pointer.
TEST_F(BattleCombat, ADeadCharacterLeavesItsSideAlsoWhenOffItsCell) {
    CheChara* ghost = Make(engine, 310, 2, 2, Side::Enemy);
    CheChara* other = Make(engine, 310, 2, 3, Side::Enemy);
    engine.GetTile(2, 2).Chess = nullptr;  // the side list still holds it
    ghost->ExecuteDeath();
    EXPECT_EQ(engine.nextRound, std::vector<CheChara*>{other});
    EXPECT_EQ(engine.GetChess(2, 3), other);
}

// The damage of a running attack sits in the attacker's RecentDamage, where a buff on the boss can
// change it. Here 30 becomes 10, twice, so the boss drops from 1000 to 980 and the statistics add
// up to 20, while RecentActualDmg holds the last hit's 10.
TEST_F(BattleCombat, StatisticsRecordTheDamageThatABossBuffLeft) {
    CheChara* attacker = Make(engine, 110, 2, 2, Side::Player, {.atk = 30});
    CheBoss* boss = Make<CheBoss>(engine, 551, 2, 3, Side::Enemy, {.hp = 1000});
    RecordingBuff* cut = Buff("cut", boss->BeforeDamage);
    cut->onRun = [&](CheBase*) { attacker->RecentDamage -= 20; };
    attacker->DoAttack(boss, 30, false, false);
    attacker->DoAttack(boss, 30, true, true);
    EXPECT_EQ(log, (std::vector<Firing>{{"cut", 110, {}}, {"cut", 110, {}}}));
    EXPECT_EQ(boss->HP(), 980);
    ASSERT_EQ(battle.CharaData.size(), 1u);
    EXPECT_EQ(battle.CharaData[0]->Damage(), 20);
    EXPECT_EQ(attacker->RecentActualDmg, 10);
}

// The attack without a target counts too, so atkCount reaches 3 while the target loses 10 only
// twice, from 100 to 80.
TEST_F(BattleCombat, AttacksOnABossCountItsOwnAttacks) {
    CheBoss* boss = Make<CheBoss>(engine, 551, 2, 2, Side::Enemy, {.atk = 10});
    CheChara* target = Make(engine, 110, 2, 3, Side::Player, {.hp = 100});
    boss->DoAttack(target, 10, false, false);
    boss->DoAttack(nullptr, 10, false, false);
    boss->DoAttack(target, 10, true, true);
    EXPECT_EQ(boss->atkCount, 3);
    EXPECT_EQ(target->HP(), 80);
}

// Every id is placed on the player's side, the enemy's side and no side; the gates open for the
// player's copy alone. In the text the position decides, since D stands for the death rattle in
// second place and for the double hit in fifth: "F---DB-" is first move, double hit and before
// attack.
TEST(BattleGates, FollowCampAndClassOfPlayerCharactersOnly) {
    BattleTables tables;
    TestEngine engine{7, 7};
    BattleEngine& battle = *engine.BtlEngine();
    // FirstMove, DeathRattle, KillOver, StrikeBack, DoubleHit, BeforeAttack, BattleCry
    struct Case {
        int32_t id;
        std::string gates;
    };
    const std::vector<Case> cases = {
        {110, "FD-S---"}, {111, "FD-----"}, {112, "F---DB-"}, {113, "-DK----"}, {114, "F-K----"},
        {210, "F-----C"}, {211, "---SD--"}, {212, "--K---C"}, {213, "---S--C"}, {214, "--K-D--"},
        {310, "-------"}, {314, "--K----"}, {610, "-------"},
    };
    auto gates = [&](const CheChara* c) {
        std::string text;
        text += battle.CheckFirstMove(c) ? 'F' : '-';
        text += battle.CheckDeathRattle(c) ? 'D' : '-';
        text += battle.CheckKillOver(c) ? 'K' : '-';
        text += battle.CheckStrikeBack(c) ? 'S' : '-';
        text += battle.CheckDoubleHit(c) ? 'D' : '-';
        text += battle.CheckBeforeAttack(c) ? 'B' : '-';
        text += battle.CheckBattleCry(c) ? 'C' : '-';
        return text;
    };
    int32_t col = 0;
    for (const Case& c : cases) {
        CheChara* player = Make(engine, c.id, 0, col, Side::Player);
        CheChara* enemy = Make(engine, c.id, 1, col, Side::Enemy);
        CheChara* offSide = Make(engine, c.id, 2, col, Side::None);
        ++col;
        EXPECT_EQ(gates(player), c.gates) << c.id;
        EXPECT_EQ(gates(enemy), "-------") << c.id;
        EXPECT_EQ(gates(offSide), "-------") << c.id;
        // The 13 ids need more than the seven columns, so the board is emptied after the seventh
        // and filled again from column 0.
        if (col == 7) {
            ClearBoard(engine);
            col = 0;
        }
    }
    EXPECT_EQ(gates(nullptr), "-------");
}

// The class modifiers of the effect store apply only in the story and wild engine.
TEST(BattleDamageModifiers, CampTwoAddsAndCampOneReducesThroughTheStore) {
    BattleTables tables;
    struct Case {
        const char* name;
        int32_t attackerID;
        Side attackerSide;
        int32_t targetID;
        Side targetSide;
        int32_t extraDamage;  // wizard's extra damage
        int32_t reduction;    // swordman's damage reduction
        int32_t hit;
        int32_t dealt;
    };
    const std::vector<Case> cases = {
        {"wizard +5", 210, Side::Player, 310, Side::Enemy, 5, 0, 3, 8},
        {"swordman -10", 310, Side::Enemy, 110, Side::Player, 0, 10, 3, 1},
        {"both", 210, Side::Player, 110, Side::Player, 5, 10, 3, 1},
        {"no modifiers, hit 0", 210, Side::Player, 110, Side::Player, 0, 0, 0, 0},
        {"enemy wizard", 210, Side::Enemy, 310, Side::Player, 5, 0, 3, 3},
        {"enemy swordman", 310, Side::Player, 110, Side::Enemy, 0, 10, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeChessWorld();
        ChessEngine& engine = *world->engine;
        engine.EffectExecutor()->wi_ExDmg = c.extraDamage;
        engine.EffectExecutor()->sw_ExAntiDmg = c.reduction;
        CheChara* attacker = Make(engine, c.attackerID, 1, 1, c.attackerSide, {.atk = 10});
        CheChara* target = Make(engine, c.targetID, 1, 2, c.targetSide, {.hp = 100});
        // Drops what was recorded before the attack, so that the single CreateValue counted below
        // is the attack's own.
        engine.Events.clear();
        // The damage comes from the second argument, not from the attacker's attack of 10, which
        // just has to be above 0 for the attack to happen.
        attacker->DoAttack(target, c.hit, true, true);
        EXPECT_EQ(attacker->RecentDamage, c.dealt);
        EXPECT_EQ(target->HP(), 100 - c.dealt);
        const auto values = OfType(engine, BtlEvtType::CreateValue);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0]->GetInt(0), c.dealt);
    }
    // The same hits in an engine of another kind stay as they are.
    TestEngine other;
    other.EffectExecutor()->wi_ExDmg = 5;
    CheChara* wizard = Make(other, 210, 1, 1, Side::Player, {.atk = 10});
    CheChara* foe = Make(other, 310, 1, 2, Side::Enemy, {.hp = 100});
    wizard->DoAttack(foe, 3, false, false);
    // The bonus of 5 is set in this engine as well, but 100 - 3 = 97 shows that it was not added.
    EXPECT_EQ(foe->HP(), 97);
}

}  // namespace
}  // namespace BattleTest
