// Which moment each class buff acts at, and for whom: every bought class buff meets every
// kind of moment for a character of every class of both camps, and changes something (an
// event, a draw, a property, a list) exactly where its timing and its gate say.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>

#include "BackFrame/BattleFrame/Buff/Buff_300.h"
#include "BackFrame/BattleFrame/Buff/Buff_302.h"
#include "BackFrame/BattleFrame/Buff/Buff_303.h"
#include "BackFrame/BattleFrame/Buff/Buff_305.h"
#include "BackFrame/BattleFrame/Buff/Buff_306.h"
#include "BackFrame/BattleFrame/Buff/Buff_307.h"
#include "BackFrame/BattleFrame/Buff/Buff_308.h"
#include "BackFrame/BattleFrame/Buff/Buff_309.h"
#include "BackFrame/BattleFrame/Buff/Buff_310.h"
#include "BackFrame/BattleFrame/Buff/Buff_312.h"
#include "BackFrame/BattleFrame/Buff/Buff_314.h"
#include "BackFrame/BattleFrame/Buff/Buff_400.h"
#include "BackFrame/BattleFrame/Buff/Buff_401.h"
#include "BackFrame/BattleFrame/Buff/Buff_402.h"
#include "BackFrame/BattleFrame/Buff/Buff_403.h"
#include "BackFrame/BattleFrame/Buff/Buff_404.h"
#include "BackFrame/BattleFrame/Buff/Buff_405.h"
#include "BackFrame/BattleFrame/Buff/Buff_408.h"
#include "BackFrame/BattleFrame/Buff/Buff_410.h"
#include "BackFrame/BattleFrame/Buff/Buff_412.h"
#include "BackFrame/BattleFrame/Buff/Buff_414.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"
#include "Config/BuffConfigMgr.h"

namespace BuffsTest {
namespace {

// The kinds of moment a run can play. Attack and Kill go through the same call in Play and differ
// only in the enemy's health.
enum class Moment { Start, Attack, Kill, Hit, Death, Place };

const char* NameOf(Moment iMoment) {
    switch (iMoment) {
        case Moment::Start:
            return "battle start";
        case Moment::Attack:
            return "its attack";
        case Moment::Kill:
            return "its kill";
        case Moment::Hit:
            return "a hit it survives";
        case Moment::Death:
            return "its death";
        case Moment::Place:
            return "its placement";
    }
    return "?";
}

// Moment, camp, class.
using Where = std::tuple<Moment, int32_t, int32_t>;

// What one run leaves behind, held as text and a count so that it outlives the Stage that produced
// it. Two outcomes from equal setups differ only through the buff.
struct Outcome {
    std::vector<std::string> events;
    std::vector<std::string> state;
    size_t draws;
};

// One moment for a rank-3 actor of the camp and class on (3, 3), with a neutral friend beside
// it (a camp-3 piece on the player side, which passes no timing gate) and an enemy on (3, 4).
Outcome Play(int32_t iBuffID, Moment iMoment, int32_t iCamp, int32_t iType) {
    Stage s;
    // Each run gets the same mode and seed, so a control run and a buffed run start from equal
    // draw sources and a differing draw count can be put down to the buff.
    ScriptedRandomSource& random = s.Rescript(ScriptedRandomSource::Mode::Fallback, 5);
    // Stocks start above zero and equal in every run; they are part of the fingerprint, so a buff
    // that changes them shows up.
    s.engine.rsrcGold = s.engine.rsrcWood = s.engine.rsrcIron = 10;
    // The row id is composed of camp, rank and class: camp 2 and class 3 give 200 + 30 + 3 = 233.
    const int32_t actorID = iCamp * 100 + 30 + iType;
    CheChara* actor =
        s.Put(actorID, 3, 3, iMoment == Moment::Place ? Side::None : Side::Player, {.atk = 100, .hp = 1000});
    s.Put(313, 3, 2, Side::Player, {.atk = 10, .hp = 500});
    // The actor strikes with 100, so an enemy with 1 health falls while one with 1000 survives the
    // same blow.
    CheChara* enemy = s.Put(310, 3, 4, Side::Enemy, {.atk = 50, .hp = iMoment == Moment::Kill ? 1 : 1000});
    // Zero stands for no purchase and gives the control run.
    if (iBuffID != 0) {
        s.Buy(iBuffID);
    }
    // Placing and buying may already have written events; dropping them here, and counting draws
    // from this point, leaves only what the moment itself causes.
    s.ClearEvents();
    const size_t drawsBefore = random.DrawCount();
    switch (iMoment) {
        case Moment::Start:
            s.Start();
            break;
        case Moment::Attack:
        case Moment::Kill:
            actor->DoAttack(enemy, actor->Atk(), false, false);
            break;
        case Moment::Hit:
            // The roles are swapped: the enemy's 50 attack meets the actor's 1000 health, so the
            // actor is hit and lives.
            enemy->DoAttack(actor, enemy->Atk(), false, false);
            break;
        case Moment::Death:
            // Death is run directly on the actor, without a blow from the enemy, so no attack or
            // hit moment mixes in.
            actor->ExecuteDeath();
            break;
        case Moment::Place:
            s.engine.AddChess(actor, false, true);
            break;
    }
    // The braces evaluate from left to right, and the strings are built before the Stage goes out
    // of scope.
    return Outcome{s.NewEvents(), Fingerprint(s.engine), random.DrawCount() - drawsBefore};
}

// Compares each effect with a run that has no buff, over 6 moments, 2 camps and 5 classes. That
// makes 60 control runs and, for 30 effects, 1800 buffed ones.
TEST(BuffsTiming, EachClassBuffActsAtItsMomentForItsClassOnly) {
    BuffTables tables;
    struct Case {
        int32_t id;
        // The complete set of places where the effect must show; any combination left out is
        // asserted to change nothing.
        std::set<Where> acts;
    };
    using M = Moment;
    // Effects that act on an attack are listed under Kill as well, because a killing blow is also
    // an attack: 308 has both entries, while 305 has Kill alone and must stay silent when the
    // enemy survives.
    const std::vector<Case> cases = {
        {300, {{M::Death, 1, 0}}},
        {301, {{M::Death, 1, 3}}},
        {302, {{M::Death, 1, 1}}},
        {303, {{M::Start, 1, 2}}},
        {304, {{M::Start, 1, 4}}},
        {305, {{M::Kill, 1, 3}}},
        {306, {{M::Kill, 1, 4}}},
        {307, {{M::Hit, 1, 0}}},
        {308, {{M::Attack, 1, 2}, {M::Kill, 1, 2}}},
        {309, {{M::Death, 1, 1}}},
        {310, {{M::Start, 1, 1}}},
        {311, {{M::Start, 1, 0}}},
        {312, {{M::Start, 1, 3}}},
        {313, {{M::Start, 1, 2}}},
        {314, {{M::Attack, 1, 2}, {M::Kill, 1, 2}}},
        {400, {{M::Start, 2, 0}}},
        {401, {{M::Attack, 2, 1}, {M::Kill, 2, 1}}},
        {402, {{M::Kill, 2, 2}}},
        {403, {{M::Hit, 2, 3}}},
        {404, {{M::Kill, 2, 4}}},
        {405, {{M::Start, 2, 4}}},
        {406, {{M::Start, 2, 0}}},
        {407, {{M::Start, 2, 1}}},
        {408, {{M::Attack, 2, 1}, {M::Kill, 2, 1}}},
        {409, {{M::Attack, 2, 4}, {M::Kill, 2, 4}}},
        {410, {{M::Hit, 2, 1}, {M::Hit, 2, 3}}},
        {411, {{M::Hit, 2, 1}, {M::Hit, 2, 3}}},
        {412, {{M::Place, 2, 2}}},
        {413, {{M::Place, 2, 0}}},
        {414, {{M::Place, 2, 3}}},
    };
    const Moment moments[] = {M::Start, M::Attack, M::Kill, M::Hit, M::Death, M::Place};
    // The controls do not depend on the effect, so they are played once and reused for every case.
    std::map<Where, Outcome> control;
    for (Moment moment : moments) {
        for (int32_t camp : {1, 2}) {
            for (int32_t type = 0; type < 5; ++type) {
                control.emplace(Where{moment, camp, type}, Play(0, moment, camp, type));
            }
        }
    }
    for (const Case& c : cases) {
        for (const auto& [where, plain] : control) {
            const auto [moment, camp, type] = where;
            SCOPED_TRACE("effect " + std::to_string(c.id) + " at " + NameOf(moment) + " of a camp " +
                         std::to_string(camp) + " class " + std::to_string(type));
            const Outcome run = Play(c.id, moment, camp, type);
            // One difference in events, state or draws is enough. Draws count on their own because
            // a buff may roll and then change nothing visible.
            const bool acted = run.events != plain.events || run.state != plain.state || run.draws != plain.draws;
            // The equality works both ways: acting in an unlisted place fails just like staying
            // silent in a listed one.
            EXPECT_EQ(acted, c.acts.count(where) == 1);
        }
    }
}

// Buys each effect twice on a fresh Stage and checks where the buffs land and what they are.
// Several effects share a class, such as 300 and 301, so the class alone does not identify the
// effect.
TEST(BuffsTiming, TheStoreFilesEachClassBuffInTheListOfItsTimingAsItsClass) {
    BuffTables tables;
    struct Case {
        int32_t id;
        // A pointer to member names the list without needing an engine; it is applied to the
        // battle of each case's own Stage further down.
        BuffList BattleEngine::*list;
        const std::type_info& type;
    };
    using B = BattleEngine;
    const Case cases[] = {
        {300, &B::DeathRattle, typeid(Buff_300)},  {301, &B::DeathRattle, typeid(Buff_300)},
        {302, &B::DeathRattle, typeid(Buff_302)},  {303, &B::FirstMove, typeid(Buff_303)},
        {304, &B::FirstMove, typeid(Buff_303)},    {305, &B::KillOver, typeid(Buff_305)},
        {306, &B::KillOver, typeid(Buff_306)},     {307, &B::StrikeBack, typeid(Buff_307)},
        {308, &B::DoubleHit, typeid(Buff_308)},    {309, &B::DeathRattle, typeid(Buff_309)},
        {310, &B::FirstMove, typeid(Buff_310)},    {311, &B::FirstMove, typeid(Buff_310)},
        {312, &B::BeforeBattle, typeid(Buff_312)}, {313, &B::BeforeBattle, typeid(Buff_312)},
        {314, &B::BeforeAttack, typeid(Buff_314)}, {400, &B::FirstMove, typeid(Buff_400)},
        {401, &B::DoubleHit, typeid(Buff_401)},    {402, &B::KillOver, typeid(Buff_402)},
        {403, &B::StrikeBack, typeid(Buff_403)},   {404, &B::KillOver, typeid(Buff_404)},
        {405, &B::BeforeBattle, typeid(Buff_405)}, {406, &B::BeforeBattle, typeid(Buff_405)},
        {407, &B::BeforeBattle, typeid(Buff_405)}, {408, &B::DoubleHit, typeid(Buff_408)},
        {409, &B::DoubleHit, typeid(Buff_408)},    {410, &B::StrikeBack, typeid(Buff_410)},
        {411, &B::StrikeBack, typeid(Buff_410)},   {412, &B::BattleCry, typeid(Buff_412)},
        {413, &B::BattleCry, typeid(Buff_412)},    {414, &B::BattleCry, typeid(Buff_414)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.id));
        Stage s;
        BaseBuff* first = s.Buy(c.id);
        BaseBuff* second = s.Buy(c.id);
        // Stops the test before the null pointer would be dereferenced below; the remaining cases
        // are then not run either.
        ASSERT_NE(first, nullptr);
        // Dereferencing makes typeid report the object's dynamic class rather than BaseBuff.
        EXPECT_EQ(typeid(*first), c.type);
        // Bought twice: two objects, both endless, without owner, with the row's own parameters.
        EXPECT_EQ(s.battle.*c.list, (BuffList{first, second}));
        EXPECT_EQ(first->executeCount, -1);
        EXPECT_EQ(first->Owner(), nullptr);
        // The buff also knows the list it sits in, and exactly one, so both directions of the
        // membership are checked.
        EXPECT_EQ(first->containers, std::vector<BuffList*>{&(s.battle.*c.list)});
        EXPECT_EQ(first->paras, BuffConfigMgr::Instance().Get(c.id).Paras());
    }
}

}  // namespace
}  // namespace BuffsTest
