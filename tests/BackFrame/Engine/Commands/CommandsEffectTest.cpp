// Effect offers and purchases, and the effect-bonus store they feed.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Engine/Commands/CommandsKit.h"
#include "Config/BuffConfig.h"
#include "Config/BuffConfigMgr.h"

namespace CommandsTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The address is what matters here: tests compare these pointers with the rows GetEffectRange
// returns, so a copy of the row would not match.
const BuffConfig* Row(int32_t iID) { return &BuffConfigMgr::Instance().Get(iID); }

class CommandsOfferTest : public CommandsFixture {
protected:
    // The offer of the last CreateEffect since the mark, as ids.
    std::vector<int32_t> OfferSince(size_t iMark) const {
        std::vector<int32_t> ids;
        // Reads the first CreateEffect event after the mark. A test that makes several offers
        // needs a new mark before the one it wants to look at.
        for (const BuffConfig* row : First(iMark, BtlEvtType::CreateEffect).Get<std::vector<const BuffConfig*>>(0)) {
            ids.push_back(row->ID());
        }
        return ids;
    }
};

// The cases agree with one rule: an offer is unique when the number bought is a multiple of three
// and still below maxUnqEftCount. So 9 bought gives a unique offer under the limit of 10 and 12
// bought does not. With modifier 8 the limit is 13, which lets 12 through and stops 15.
TEST_F(CommandsOfferTest, EveryThirdOfferIsUniqueUntilTheLimitThatModifierEightRaises) {
    struct Case {
        size_t bought;
        bool modifier8;
        bool unique;
    };
    const Case cases[] = {{0, false, true},   {1, false, false}, {2, false, false}, {3, false, true},
                          {9, false, true},   {10, false, false}, {12, false, false}, {12, true, true},
                          {15, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bought) + (c.modifier8 ? " with modifier 8" : ""));
        StageInput input;
        if (c.modifier8) {
            input.stageBuffs = {8};
        }
        Build(105, input);
        EXPECT_EQ(engine->maxUnqEftCount, c.modifier8 ? 13 : 10);
        // One unique row (100) and one other (200) leave a single candidate of either kind, so the
        // id offered shows which kind was asked for whatever the draw gives.
        engine->effects = {Row(100), Row(200)};
        // Only the length of the purchase history counts for this rule. The id 999 is a filler
        // that matches neither row in the pool.
        engine->effectSelected.assign(c.bought, 999);
        const size_t mark = Mark();
        engine->CreateEffects();
        EXPECT_THAT(OfferSince(mark), ElementsAre(c.unique ? 100 : 200));
    }
}

// One purchase so far means a non-unique offer, so row 100 is left out and five candidates remain,
// among them 200, which was already bought.
TEST_F(CommandsOfferTest, UpToThreeDrawsWithoutRepeatsInDrawOrder) {
    Build(105);
    engine->effects = {Row(200), Row(201), Row(355), Row(350), Row(450), Row(100)};
    engine->effectSelected = {200};
    engine->rsrcIron = 7;
    const size_t draws = random->DrawCount();
    // Each draw is an index into the candidates still left, so the upper bound shrinks by one.
    // Index 4 of 200, 201, 355, 350, 450 takes 450; index 0 of the remaining four takes 200; index
    // 1 of 201, 355, 350 takes 355.
    random->Expect(0, 5, 4).Expect(0, 4, 0).Expect(0, 3, 1);
    const size_t mark = Mark();
    engine->CreateEffects();
    random->ExpectAllUsed();
    EXPECT_EQ(DrawsSince(draws), 3u);
    // After the rows come the price of the next purchase, 4 with one effect bought, and the iron
    // in stock, 7.
    EXPECT_THAT(LinesSince(mark), ElementsAre("CreateEffect 0.5 [Buff[#450,#200,#355], 4, 7]"));
    // Being offered does not take a row out of the pool; only a purchase does.
    EXPECT_EQ(engine->effects.size(), 6u);
}

// The fallback works in one direction only. A unique request on a pool without unique rows gets
// the others, while a non-unique request on a pool of unique rows gets nothing.
TEST_F(CommandsOfferTest, AUniqueRequestFallsBackToTheOtherRowsAndAnEmptyPoolOffersNothing) {
    Build(105);
    engine->effects = {Row(200), Row(201)};
    EXPECT_THAT(engine->GetEffectRange(true), ElementsAre(Row(200), Row(201)));
    engine->effects = {Row(100), Row(101)};
    EXPECT_THAT(engine->GetEffectRange(false), IsEmpty());

    engine->effects.clear();
    engine->effectSelected.clear();
    const size_t draws = random->DrawCount();
    const size_t mark = Mark();
    // An empty pool costs no random draw, which keeps later draws in step, yet the event is still
    // sent with an empty list, the first price of 2 and no iron.
    engine->CreateEffects();
    EXPECT_EQ(DrawsSince(draws), 0u);
    EXPECT_THAT(LinesSince(mark), ElementsAre("CreateEffect 0.5 [Buff[], 2, 0]"));
}

// The price is two iron for each purchase including the next one: 2, 4, 6, then 8. Row 101 is in
// the pool twice to show that an exclusion removes one copy and not both.
TEST_F(CommandsOfferTest, APurchasePaysTheRisingPriceAppliesTheEffectAndOffersAgain) {
    Build(105);
    engine->effects = {Row(100), Row(200), Row(101), Row(102), Row(101)};
    engine->effectSelected.clear();
    engine->rsrcIron = 20;
    engine->comboCount = 6;

    size_t mark = Mark();
    engine->SelectEffect(EffectCommand(200));
    EXPECT_EQ(engine->effectExecutor->AllAtk(), 5);
    // The order of the events is part of the check: payment first, then the selection, then the
    // new offer, which already carries the raised price of 4.
    std::vector<std::string> lines = LinesSince(mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "IronRefresh 0.1 [18, -2]");
    EXPECT_EQ(lines[1], "SelectEffect 0 [Buff#200]");
    EXPECT_EQ(First(mark, BtlEvtType::CreateEffect).GetInt(1), 4);
    EXPECT_EQ(engine->comboCount, 6);

    // A non-unique row stays and can be bought again; a unique one leaves with the first
    // row of each id it excludes.
    engine->SelectEffect(EffectCommand(200));
    EXPECT_EQ(engine->rsrcIron, 14);
    EXPECT_EQ(engine->effectExecutor->AllAtk(), 10);
    engine->SelectEffect(EffectCommand(100));
    // 20 iron less 2, 4 and 6 leaves 8. Buying 100 also took out 102 and the first 101, so the
    // second 101 is still there.
    EXPECT_EQ(engine->rsrcIron, 8);
    EXPECT_THAT(engine->effects, ElementsAre(Row(200), Row(101)));
    EXPECT_THAT(engine->effectSelected, ElementsAre(200, 200, 100));
    EXPECT_EQ(engine->EffectBuildingCost(), 8);

    // Too little iron, or an id not in the pool: nothing at all.
    mark = Mark();
    // One iron short of the price of 8. The later attempts have plenty of iron, so there only the
    // id can be the reason for the refusal.
    engine->rsrcIron = 7;
    engine->SelectEffect(EffectCommand(200));
    engine->rsrcIron = 100;
    engine->SelectEffect(EffectCommand(102));
    engine->SelectEffect(EffectCommand(std::numeric_limits<uint32_t>::max()));
    EXPECT_THAT(TypesSince(mark), IsEmpty());
    EXPECT_THAT(engine->effectSelected, ElementsAre(200, 200, 100));
}

// The store's counters in field order, for checking that a rule touches its own counter only.
std::vector<double> Counters(const BaseBuffEffect& s) {
    // Four general counters come first, then four for each class: attack, hit points, speed and
    // the flat damage value. The index of a class counter is therefore 4 + 4 * class + offset; kn
    // is the fifth class, so kn_Spd is 4 + 16 + 2 = 22. The indexes in the test below depend on
    // this order.
    return {double(s.firstCharaType), double(s.allAtk), double(s.allHP), double(s.allSpd),
            s.sw_Atk, s.sw_HP, s.sw_Spd, double(s.sw_ExAntiDmg), s.gu_Atk, s.gu_HP, s.gu_Spd, double(s.gu_ExAntiDmg),
            s.ar_Atk, s.ar_HP, s.ar_Spd, double(s.ar_ExAntiDmg), s.as_Atk, s.as_HP, s.as_Spd, double(s.as_ExAntiDmg),
            s.kn_Atk, s.kn_HP, s.kn_Spd, double(s.kn_ExAntiDmg), s.wi_Atk, s.wi_HP, s.wi_Spd, double(s.wi_ExDmg),
            s.pr_Atk, s.pr_HP, s.pr_Spd, double(s.pr_ExDmg), s.ps_Atk, s.ps_HP, s.ps_Spd, double(s.ps_ExDmg),
            s.al_Atk, s.al_HP, s.al_Spd, double(s.al_ExDmg), s.re_Atk, s.re_HP, s.re_Spd, double(s.re_ExDmg)};
}

// Builds a row from text cells, id first and parameters last, so a test can use parameters or ids
// that the fixture tables do not hold.
BuffConfig MakeRow(int32_t iID, const std::string& iParas) {
    return BuffConfig({std::to_string(iID), "7", "8", "", "1", "false", "", "", iParas});
}

class CommandsEffectStoreTest : public CommandsFixture {
protected:
    void SetUp() override {
        Build(105);
        ClearBoard();
        // The store belongs to the engine. After another Build this pointer is stale and has to be
        // fetched again, as the tests with a case table do.
        store = engine->effectExecutor;
    }
    // The row is a temporary that is gone when the call returns, so a later look at the store sees
    // only what it kept for itself.
    void Buy(int32_t iID, const std::string& iParas) { store->ExecuteByConfig(MakeRow(iID, iParas)); }

    BaseBuffEffect* store = nullptr;
};

TEST_F(CommandsEffectStoreTest, EachEffectIdFeedsExactlyItsOwnCounter) {
    struct Case {
        int32_t id;
        size_t counter;  // index in Counters()
        double value;
    };
    const Case cases[] = {
        {100, 0, 10}, {104, 0, 10}, {200, 1, 10},    {201, 2, 10},    {202, 3, 10},    {350, 7, 10},
        {354, 23, 10}, {355, 4, 0.1f}, {356, 8, 0.1f}, {359, 20, 0.1f}, {360, 5, 0.1f}, {363, 17, 0.1f},
        {365, 6, 0.1f}, {369, 22, 0.1f}, {450, 27, 10}, {452, 35, 10},   {454, 43, 10},   {455, 24, 0.1f},
        {458, 36, 0.1f}, {460, 25, 0.1f}, {464, 41, 0.1f}, {465, 26, 0.1f}, {467, 34, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.id));
        // A new store for each case, because bonuses add up and would carry over into the next
        // comparison.
        BaseBuffEffect fresh(engine.get());
        // Only the first parameter reaches a counter: 10 is stored as 10 for flat values and as
        // 0.1f for percentages. The 99 must show up in paras alone.
        fresh.ExecuteByConfig(MakeRow(c.id, "10|99"));
        // The expectation starts from the defaults of an untouched store and changes one entry, so
        // a write to any other listed counter fails the comparison.
        std::vector<double> expected = Counters(BaseBuffEffect(engine.get()));
        expected.at(c.counter) = c.value;
        EXPECT_EQ(Counters(fresh), expected);
        EXPECT_THAT(fresh.paras, ElementsAre(10, 99));
    }
}

TEST_F(CommandsEffectStoreTest, UnknownOrParameterlessRowsOnlyReplaceTheParameters) {
    Buy(200, "5");
    Buy(999, "7|8");
    EXPECT_THAT(store->paras, ElementsAre(7, 8));
    Buy(305, "");
    EXPECT_THAT(store->paras, IsEmpty());
    // A missing parameter is not skipped for an id that has a counter: it counts as -1. Row 305
    // above feeds none of the bonuses checked here.
    Buy(201, "");
    EXPECT_EQ(store->AllHP(), -1);
    EXPECT_EQ(store->AllAtk(), 5);
}

TEST_F(CommandsEffectStoreTest, BattleStartBonusesAreSinglePrecisionAndUndoneAfterTheBattle) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, std::string>> bought;
        int32_t chara;
        PropertyType property;
        int32_t change;
    };
    // The percentage part is cut to a whole number before the flat part is added. 0.53f lies just
    // under 0.53, so 100 times it falls short of 53 and gives 52, and with the flat 5 it gives 57.
    // Two purchases of 10 percent add up to 20, plus 5 makes 25.
    const Case cases[] = {
        {"355 twice and a flat 5", {{355, "10"}, {355, "10"}, {200, "5"}}, 110, PropertyType::Atk, 25},
        {"53 percent of 100 is 52", {{355, "53"}}, 110, PropertyType::Atk, 52},
        {"53 percent and a flat 5", {{355, "53"}, {200, "5"}}, 110, PropertyType::Atk, 57},
        {"another class of camp 1", {{355, "50"}}, 111, PropertyType::Atk, 0},
        {"hit points of a Guard", {{361, "10"}, {201, "50"}}, 111, PropertyType::MaxHP, 170},
        {"camp 2 attack", {{455, "20"}, {200, "1"}}, 210, PropertyType::Atk, 21},
        {"camp 3 gets not even the flat bonus", {{200, "5"}, {201, "5"}}, 310, PropertyType::Atk, 0},
        {"class outside 0 to 4", {{200, "5"}}, 115, PropertyType::Atk, 0},
        {"a property without a bonus", {{200, "5"}}, 110, PropertyType::Armor, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(105);
        ClearBoard();
        store = engine->effectExecutor;
        for (const auto& [id, paras] : c.bought) {
            Buy(id, paras);
        }
        CheChara* chara = PutChara(c.chara, 3, 3);
        // Both values are read before the bonus is applied, since the call changes the piece
        // itself.
        const int32_t atk = chara->Atk();
        const int32_t maxHP = chara->MaxHP();
        const size_t mark = Mark();
        store->ExecuteEffectProperty(chara, c.property);

        // One refresh event is expected even when the change is 0, as for camp 3 or for Armor.
        ASSERT_EQ(Since(mark).size(), 1u);
        const BattleEvent& refresh = *Since(mark)[0];
        EXPECT_EQ(refresh.Source(), chara);
        switch (c.property) {
            case PropertyType::Atk:
                EXPECT_EQ(refresh.Type(), BtlEvtType::AtkRefresh);
                EXPECT_EQ(chara->Atk(), atk + c.change);
                break;
            case PropertyType::MaxHP:
                // Current and maximum hit points rise together, so a piece at full health stays at
                // full health.
                EXPECT_EQ(Line(refresh), "HPRefresh 0 [" + std::to_string(c.change) + ", " +
                                             std::to_string(maxHP + c.change) + ", " +
                                             std::to_string(maxHP + c.change) + ", false]");
                break;
            default:
                EXPECT_EQ(Line(refresh), "ArmorRefresh 0 [0, 0]");
                break;
        }
        const BuffList& after = engine->BtlEngine()->AfterBattle;
        // The undo buff is queued for a change of 0 as well. It holds the negated change and the
        // property number, and runs once.
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0]->Owner(), chara);
        EXPECT_EQ(after[0]->executeCount, 1);
        EXPECT_THAT(after[0]->paras, ElementsAre(-c.change, static_cast<int32_t>(c.property)));
    }
}

TEST_F(CommandsEffectStoreTest, TheUndoBuffTakesTheBonusBackAfterTheBattle) {
    Buy(355, "10");
    Buy(355, "10");
    Buy(200, "5");
    CheChara* chara = PutChara(110, 3, 3);
    store->ExecuteEffectProperty(chara, PropertyType::Atk);
    EXPECT_EQ(chara->Atk(), 125);
    // Triggering the list applies the stored -25, taking 125 back to 100, and uses up the single
    // execution, after which the buff is gone from the list.
    engine->BtlEngine()->BuffTrigger(engine->BtlEngine()->AfterBattle, nullptr);
    EXPECT_EQ(chara->Atk(), 100);
    EXPECT_TRUE(engine->BtlEngine()->AfterBattle.empty());
}

// Camp 1 reads the reductions and camp 2 the extra damage. A reduction never brings these hits
// below 1: 3 less 10 gives 1, while 25 less 10 gives 15. An addition that would overflow stays at
// the largest int32_t.
TEST_F(CommandsEffectStoreTest, ClassDamageModifiersBlockOrAddAndShowWhereTheyActed) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, std::string>> bought;
        int32_t chara;
        int32_t hit;
        int32_t result;
        const char* skeleton;  // null: no animation
    };
    const Case cases[] = {
        {"a reduction of 10 on 3 leaves 1", {{350, "10"}}, 110, 3, 1, "ExtraEffect/gedang_SkeletonData"},
        {"a reduction of 10 on 25", {{350, "10"}}, 110, 25, 15, "ExtraEffect/gedang_SkeletonData"},
        {"no reduction of this class", {{351, "10"}}, 110, 3, 3, nullptr},
        {"camp 2 adds its extra damage", {{450, "5"}}, 210, 10, 15, "ExtraEffect/zhoushu_SkeletonData"},
        {"camp 2 reads no reduction", {{350, "10"}}, 210, 10, 10, nullptr},
        {"camp 3 is left alone", {{350, "10"}, {450, "5"}}, 310, 10, 10, nullptr},
        {"a class outside 0 to 4", {{350, "10"}}, 115, 10, 10, nullptr},
        {"extra damage saturates", {{450, "5"}}, 210, std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max(), "ExtraEffect/zhoushu_SkeletonData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(105);
        ClearBoard();
        store = engine->effectExecutor;
        for (const auto& [id, paras] : c.bought) {
            Buy(id, paras);
        }
        CheChara* chara = PutChara(c.chara, 4, 2);
        const size_t mark = Mark();
        EXPECT_EQ(store->SettleDamageValue(c.hit, chara), c.result);
        // No modifier acted, so the absence of any event is the whole check.
        if (c.skeleton == nullptr) {
            EXPECT_THAT(TypesSince(mark), IsEmpty());
            continue;
        }
        // The skeleton path decides which animation name goes with it. The last two numbers in the
        // line are the cell where the piece was put, row 4 and column 2.
        const bool block = std::string(c.skeleton).find("gedang") != std::string::npos;
        EXPECT_THAT(LinesSince(mark),
                    ElementsAre("GameAnime 0 [\"" + std::string(c.skeleton) + "\", \"" +
                                (block ? "Skill/Gedang" : "Skill/Zhoushu") + "\", false, 2f, true, 0f, 4, 2]"));
        EXPECT_EQ(Since(mark)[0]->Source(), nullptr);
    }
}

}  // namespace
}  // namespace CommandsTest
