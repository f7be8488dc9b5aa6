// The effect base, the buff factory and the timing lists: which list a new buff joins, how
// a firing counts its uses, what a firing sees of buffs removed or added meanwhile, and
// lifetimes.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/Buff/Buff_ChgPptAnyway.h"
#include "BackFrame/Engine/Battle/BattleTestBuffs.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"

namespace BattleTest {
namespace {

// Picks the piece the table test builds as the buff's owner; with None the source stays null.
// Chief and Boss are separate because some timings use a list that only such a piece has.
enum class SourceKind { None, Chara, Chief, Boss };

// One row holds the arguments that vary between CreateBuff calls and the place where the buff must
// end up. The list is given as a function because each row gets its own engine, so its address is
// not known yet when the table is built.
struct ContainerCase {
    const char* name;
    BuffTiming timing;
    SourceKind source;
    // Lifetime in seconds; the rows use -1 for a buff without one.
    int32_t time;
    // The list the buff must sit in, or null for none; a lifetime adds TickTock.
    std::function<BuffList*(BattleEngine&, CheChara*)> list;
};

// Members are built in this order and destroyed in reverse: the tables exist before the engine,
// battle refers into the engine, and log is the first to go. Buffs made by Buff() are handed a
// pointer to log, so they must not fire after the test body.
class BattleTimingLists : public ::testing::Test {
protected:
    BattleTables tables;
    TestEngine engine;
    BattleEngine& battle = *engine.BtlEngine();
    std::vector<Firing> log;

    // iCount is the number of uses, with -1 for endless, and iResult decides whether a run counts
    // as a use. The buffs of a test share one log, so the tag is what tells them apart.
    RecordingBuff* Buff(const std::string& iTag, int32_t iCount, BuffList& ioList, bool iResult = true) {
        return engine.NewEffect<RecordingBuff>(iTag, iCount, std::vector<BuffList*>{&ioList}, &log, &engine, iResult);
    }

    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const Firing& firing : log) {
            tags.push_back(firing.tag);
        }
        return tags;
    }
};

TEST_F(BattleTimingLists, CreateBuffJoinsTheListOfItsTimingAndSource) {
    // Turns a pointer to member into a lookup on whichever engine the row runs with; a reference
    // to a list of the fixture's battle would name the wrong engine.
    auto shared = [](BuffList BattleEngine::*iMember) {
        return [iMember](BattleEngine& b, CheChara*) -> BuffList* { return &(b.*iMember); };
    };
    auto none = [](BattleEngine&, CheChara*) -> BuffList* { return nullptr; };
    // A row ends in a list shared by the battle, a list of the source itself, or none. AfMoveSelf
    // needs a source, NPCFirstMove a chief and BossBeforeDmg a boss; with an unfit source the buff
    // is still made but joins nothing. AfAtk has no list even with a source, so given a lifetime
    // it sits in TickTock alone.
    const std::vector<ContainerCase> cases = {
        {"BfAtk", BuffTiming::BfAtk, SourceKind::None, -1, shared(&BattleEngine::BeforeAttack)},
        {"AfAtk", BuffTiming::AfAtk, SourceKind::Chara, -1, none},
        {"AfMoveSelf without source", BuffTiming::AfMoveSelf, SourceKind::None, -1, none},
        {"AfMoveSelf", BuffTiming::AfMoveSelf, SourceKind::Chara, -1,
         [](BattleEngine&, CheChara* c) { return &c->MoveSelf; }},
        {"BfBtl", BuffTiming::BfBtl, SourceKind::None, -1, shared(&BattleEngine::BeforeBattle)},
        {"AfBtl", BuffTiming::AfBtl, SourceKind::None, -1, shared(&BattleEngine::AfterBattle)},
        {"DeathRattle", BuffTiming::DeathRattle, SourceKind::Chara, -1, shared(&BattleEngine::DeathRattle)},
        {"FirstMove", BuffTiming::FirstMove, SourceKind::Chara, -1, shared(&BattleEngine::FirstMove)},
        {"KillOver", BuffTiming::KillOver, SourceKind::Chara, -1, shared(&BattleEngine::KillOver)},
        {"StrikeBack", BuffTiming::StrikeBack, SourceKind::Chara, -1, shared(&BattleEngine::StrikeBack)},
        {"DoubleHit", BuffTiming::DoubleHit, SourceKind::Chara, -1, shared(&BattleEngine::DoubleHit)},
        {"BattleCry", BuffTiming::BattleCry, SourceKind::Chara, -1, shared(&BattleEngine::BattleCry)},
        {"NPCFirstMove of a plain character", BuffTiming::NPCFirstMove, SourceKind::Chara, -1, none},
        {"NPCFirstMove without source", BuffTiming::NPCFirstMove, SourceKind::None, -1, none},
        {"NPCFirstMove", BuffTiming::NPCFirstMove, SourceKind::Chief, -1,
         [](BattleEngine&, CheChara* c) { return &c->AsChief()->FirstMove; }},
        {"NPCKillOver of a boss", BuffTiming::NPCKillOver, SourceKind::Boss, -1,
         [](BattleEngine&, CheChara* c) { return &c->AsChief()->KillOver; }},
        {"NPCDoubleHit", BuffTiming::NPCDoubleHit, SourceKind::Chief, -1,
         [](BattleEngine&, CheChara* c) { return &c->AsChief()->DoubleHit; }},
        {"BossBeforeDmg of a chief", BuffTiming::BossBeforeDmg, SourceKind::Chief, -1, none},
        {"BossBeforeDmg", BuffTiming::BossBeforeDmg, SourceKind::Boss, -1,
         [](BattleEngine&, CheChara* c) { return &c->AsBoss()->BeforeDamage; }},
        {"unknown timing", static_cast<BuffTiming>(77), SourceKind::Chara, -1, none},
        {"AfBtl with a lifetime", BuffTiming::AfBtl, SourceKind::None, 2, shared(&BattleEngine::AfterBattle)},
        {"AfAtk with a lifetime", BuffTiming::AfAtk, SourceKind::None, 1, none},
    };
    for (const ContainerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine per row means the lists start without buffs of earlier rows, which lets
        // the last check demand that the buff is the sole entry.
        TestEngine local;
        BattleEngine& btl = *local.BtlEngine();
        CheChara* source = nullptr;
        switch (c.source) {
            case SourceKind::Chara:
                source = Make(local, 110, 0, 0, Side::None);
                break;
            case SourceKind::Chief:
                source = Make<CheChief>(local, 430, 0, 0, Side::None);
                break;
            case SourceKind::Boss:
                source = Make<CheBoss>(local, 550, 0, 0, Side::None);
                break;
            case SourceKind::None:
                break;
        }
        // Id 2 has a class, so a buff comes back in each row, even for a timing without a list.
        // Only the lists it joins differ.
        BaseBuff* buff = local.EffectExecutor()->CreateBuff(source, 2, c.timing, 1, c.time, {-5, 1});
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(buff->Owner(), source);
        EXPECT_EQ(buff->engine, &local);
        EXPECT_EQ(buff->paras, (std::vector<int32_t>{-5, 1}));
        // The comparison is sensitive to order: the list of the timing comes first, then TickTock.
        // AfBtl with time 2 gives {AfterBattle, TickTock}, AfAtk with time 1 just {TickTock}.
        std::vector<BuffList*> expected;
        if (BuffList* list = c.list(btl, source)) {
            expected.push_back(list);
        }
        if (c.time > 0) {
            expected.push_back(&btl.TickTock);
        }
        EXPECT_EQ(buff->containers, expected);
        // The link must hold both ways: the buff names its lists, and each of them holds the buff.
        for (BuffList* list : expected) {
            EXPECT_EQ(*list, BuffList{buff});
        }
    }
}

TEST_F(BattleTimingLists, CreateBuffOfAnIdWithoutClassMakesNothing) {
    CheChief* chief = Make<CheChief>(engine, 430, 0, 0, Side::None);
    // For an id with a class, a chief as source and a lifetime of 5 would fill both FirstMove and
    // TickTock. The two empty lists below therefore show that a refused id leaves nothing behind.
    for (int32_t id : {0, 1, 999, -2}) {
        EXPECT_EQ(engine.EffectExecutor()->CreateBuff(chief, id, BuffTiming::NPCFirstMove, 1, 5, {}), nullptr) << id;
    }
    EXPECT_TRUE(chief->FirstMove.empty());
    EXPECT_TRUE(battle.TickTock.empty());
}

TEST_F(BattleTimingLists, AConstructedBuffJoinsEachListOnce) {
    BuffList list;
    // Null entries are skipped and the second mention of the same list adds nothing, so callers
    // need not filter what they pass. One Remove is then enough to empty the list.
    RecordingBuff* buff = engine.NewEffect<RecordingBuff>("a", 1, std::vector<BuffList*>{&list, nullptr, &list}, &log,
                                                          &engine);
    EXPECT_EQ(list, BuffList{buff});
    buff->Remove();
    EXPECT_TRUE(list.empty());
}

TEST_F(BattleTimingLists, UsesAreCountedByTheResultOfExecute) {
    struct Case {
        int32_t count;
        bool result;
        int32_t runsInThreeFirings;
        int32_t countLeft;
        bool stillListed;
    };
    // Take count 2 with true: the first firing leaves 1, the second leaves 0 and takes the buff
    // off the list, and the third finds nobody, which makes two runs in three firings.
    const std::vector<Case> cases = {
        {1, true, 1, 0, false},   // one use, spent at once
        {1, false, 3, 1, true},   // a use that did not count waits for the next firing
        {2, true, 2, 0, false},
        {-1, true, 3, -1, true},  // endless
        {-1, false, 3, -1, true},
        {0, true, 0, 0, false},   // spent before it ever ran: leaves without running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + (c.result ? " true" : " false"));
        BuffList list;
        // The log belongs to the fixture, so without this the runs of earlier rows would be
        // counted as well.
        log.clear();
        RecordingBuff* buff = Buff("b", c.count, list, c.result);
        for (int i = 0; i < 3; ++i) {
            battle.BuffTrigger(list, nullptr);
        }
        EXPECT_EQ(static_cast<int32_t>(log.size()), c.runsInThreeFirings);
        EXPECT_EQ(buff->executeCount, c.countLeft);
        EXPECT_EQ(!list.empty(), c.stillListed);
    }
}

TEST_F(BattleTimingLists, AFiringRunsTheListAsItStoodWhenItStarted) {
    BuffList list;
    RecordingBuff* first = Buff("first", -1, list);
    RecordingBuff* second = Buff("second", -1, list);
    RecordingBuff* late = nullptr;
    first->onRun = [&](CheBase*) {
        // The buff is endless and runs again in the second firing; the guard limits the change to
        // the first run, or another late buff would join the list.
        if (late == nullptr) {
            second->Remove();
            late = Buff("late", -1, list);
        }
    };
    // The second buff still runs although it was removed before its turn, and the late one waits
    // although it is already listed. The next firing goes by the changed list.
    battle.BuffTrigger(list, nullptr);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"first", "second"}));
    log.clear();
    battle.BuffTrigger(list, nullptr);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"first", "late"}));
}

TEST_F(BattleTimingLists, TriggerPassesTargetAndExtras) {
    CheChara* a = Make(engine, 110, 0, 0, Side::Player);
    CheChara* b = Make(engine, 310, 0, 1, Side::Enemy);
    Buff("x", -1, battle.KillOver);
    battle.BuffTrigger(battle.KillOver, a, {b});
    battle.BuffTrigger(battle.KillOver, nullptr);
    // A Firing holds the tag, the target's id and the ids of the extras. A null target is recorded
    // as 0, and the second entry has no extras, so nothing carries over from the first call.
    EXPECT_EQ(log, (std::vector<Firing>{{"x", 110, {310}}, {"x", 0, {}}}));
}

TEST_F(BattleTimingLists, GetParaOutsideTheListIsMinusOne) {
    // With two values the valid indexes are 0 and 1. A stored -1 could not be told from a missing
    // parameter by the result alone.
    BaseEffect effect(nullptr, {5, 7}, &engine);
    EXPECT_EQ(effect.GetPara(-1), -1);
    EXPECT_EQ(effect.GetPara(0), 5);
    EXPECT_EQ(effect.GetPara(1), 7);
    EXPECT_EQ(effect.GetPara(2), -1);
    EXPECT_EQ(BaseEffect(nullptr, {}, &engine).GetPara(0), -1);
}

TEST_F(BattleTimingLists, ALifetimeEndsAfterItsSecondsOfTicks) {
    // A tick lasts 0.02 seconds, so a lifetime of 2 ends with tick 100. The use count of -1 is
    // endless, which leaves the lifetime as the only reason for this buff to go.
    BaseBuff* buff = engine.EffectExecutor()->CreateBuff(nullptr, 2, BuffTiming::AfBtl, -1, 2, {});
    ASSERT_NE(buff, nullptr);
    // A buff without a lifetime put in TickTock by hand ages but never leaves.
    RecordingBuff* ageless = Buff("ageless", -1, battle.TickTock);
    // Runs 99 ticks, one short of the end, so that the buff must still be in both lists.
    for (int tick = 1; tick < 100; ++tick) {
        engine.btlEngine->RunBattle();
    }
    EXPECT_EQ(buff->existTime, 99);
    EXPECT_EQ(battle.AfterBattle, BuffList{buff});
    EXPECT_EQ(battle.TickTock, (BuffList{buff, ageless}));
    // In tick 100 the buff leaves the list of its timing together with TickTock. The empty log at
    // the end shows that a tick ages the buffs in TickTock without executing them.
    engine.btlEngine->RunBattle();
    EXPECT_TRUE(battle.AfterBattle.empty());
    EXPECT_EQ(battle.TickTock, BuffList{ageless});
    EXPECT_EQ(ageless->existTime, 100);
    EXPECT_TRUE(log.empty());
}

TEST(BattleUndoBuff, GivesBackTheChangeToALivingOwnerAndLeavesEitherWay) {
    BattleTables tables;
    struct Case {
        const char* name;
        CharaState state;
        bool withOwner;
        int32_t atkAfter;
        size_t atkRefreshes;
    };
    const std::vector<Case> cases = {
        {"alive", CharaState::Alive, true, 75, 1},
        {"dying", CharaState::WaitingToDie, true, 100, 0},
        {"dead", CharaState::Dead, true, 100, 0},
        {"no owner", CharaState::Alive, false, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine engine;
        // The character is built in the row without owner too, to show that such a buff does not
        // touch a bystander's attack.
        CheChara* chara = Make(engine, 110, 0, 0, Side::Player, {.atk = 100});
        chara->state = c.state;
        // The first parameter is the change and the second the property it applies to, so a living
        // owner goes from 100 to 100 - 25 = 75 and one AtkRefresh is reported.
        BaseBuff* buff = engine.EffectExecutor()->CreateBuff(c.withOwner ? chara : nullptr, 2, BuffTiming::AfBtl, 1,
                                                             -1, {-25, static_cast<int32_t>(PropertyType::Atk)});
        ASSERT_NE(dynamic_cast<Buff_ChgPptAnyway*>(buff), nullptr);
        engine.btlEngine->BuffTrigger(engine.btlEngine->AfterBattle, nullptr);
        EXPECT_EQ(chara->Atk(), c.atkAfter);
        EXPECT_EQ(OfType(engine, BtlEvtType::AtkRefresh).size(), c.atkRefreshes);
        // The single use is spent even if the owner is dying, dead or absent; otherwise the buff
        // would stay listed and fire again after a later battle.
        EXPECT_TRUE(engine.btlEngine->AfterBattle.empty());
    }
}

}  // namespace
}  // namespace BattleTest
