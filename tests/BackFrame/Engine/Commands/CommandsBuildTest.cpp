// Stocks, the building command (build, rank-up, demolition, limits, refusals) and the
// building hooks.

#include <limits>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/Engine/Commands/CommandsKit.h"
#include "Config/BuildingConfigMgr.h"

namespace CommandsTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CommandsStockTest : public CommandsFixture {};

// Runs one sequence of values through the three stocks by way of member pointers, so gold, wood
// and iron are held to the same rules.
TEST_F(CommandsStockTest, EverySetterAnnouncesTheNewValueAndTheChangeWithoutALowerBound) {
    struct Stock {
        const char* name;
        void (ChessEngine::*set)(int32_t);
        int32_t (ChessEngine::*get)() const;
        BtlEvtType event;
    };
    const Stock stocks[] = {
        {"gold", &ChessEngine::SetRsrcGold, &ChessEngine::RsrcGold, BtlEvtType::GoldRefresh},
        {"wood", &ChessEngine::SetRsrcWood, &ChessEngine::RsrcWood, BtlEvtType::WoodRefresh},
        {"iron", &ChessEngine::SetRsrcIron, &ChessEngine::RsrcIron, BtlEvtType::IronRefresh},
    };
    Build(105);
    for (const Stock& stock : stocks) {
        SCOPED_TRACE(stock.name);
        const size_t mark = Mark();
        (*engine.*stock.set)(12);
        (*engine.*stock.set)(5);
        (*engine.*stock.set)(-4);
        (*engine.*stock.set)(-4);
        EXPECT_EQ((*engine.*stock.get)(), -4);
        const std::string name = BtlEvtTypeName(stock.event);
        // Each line carries the new value and then the difference from the one before: 12 to 5
        // gives -7, and 5 to -4 gives -9. Setting -4 again still announces, with a change of 0.
        EXPECT_THAT(LinesSince(mark), ElementsAre(name + " 0.1 [12, 12]", name + " 0.1 [5, -7]",
                                                  name + " 0.1 [-4, -9]", name + " 0.1 [-4, 0]"));
    }
}

class CommandsBuildTest : public CommandsFixture {
protected:
    void SetUp() override {
        Build(105);
        // Written to the field, not through the setter. Starting from zero means each test states
        // the wood it needs.
        engine->rsrcWood = 0;
    }
    // Gives null for an empty slot; a row outside the group throws instead of reading past the
    // end.
    CheBldng* Slot(size_t iRow) const { return engine->bldCheGrp.at(iRow); }
};

TEST_F(CommandsBuildTest, BuildingOnAnEmptySlotPaysItsCostThenAnnouncesTheBuilding) {
    engine->rsrcWood = 25;
    // Any value other than 1 would do; it makes the reset to 1 below visible.
    engine->comboCount = 4;
    const size_t mark = Mark();
    engine->ExecuteBuild(BuildCommand(300, 2));

    ASSERT_NE(Slot(2), nullptr);
    EXPECT_EQ(Slot(2)->id, 300);
    EXPECT_EQ(Slot(2)->rank, 1);
    EXPECT_EQ(Slot(2)->rowIdx, 2);
    EXPECT_EQ(Slot(2)->colIdx, BuildingSlotColumn);
    EXPECT_EQ(engine->comboCount, 1);
    // The order matters: the cost leaves first, 25 - 10 = 15, then the achievement, and the slot's
    // own event closes the list.
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("WoodRefresh 0.1 [15, -10]", "Achieve_S_B 0 [Building#300]", "BldingSet 0 [2, true, CheBldng]"));
    // The text shows only the type, so the pointer in the event is compared with the building that
    // stands in the slot.
    EXPECT_EQ(Since(mark).back()->Get<CheBldng*>(2), Slot(2));
    EXPECT_EQ(engine->GetBuildCount(300), 1);
}

TEST_F(CommandsBuildTest, RankUpCostsTheRowCostPlusCostTimesRankAndStopsAtRankFive) {
    // Exactly the price of rank 1, so nothing is left over for the first round of the loop.
    engine->rsrcWood = 10;
    engine->ExecuteBuild(BuildCommand(300, 3));
    CheBldng* building = Slot(3);
    ASSERT_NE(building, nullptr);

    // Rank r to r + 1 costs 10 + 10 x r: 20, 30, 40, 50.
    for (int32_t rank = 1; rank <= 4; ++rank) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        const int32_t price = 10 + 10 * rank;
        // One wood short, for example 19 when rank 2 costs 20: the command must leave both rank
        // and events alone. The next attempt with the exact price has to succeed, which pins the
        // boundary from both sides.
        engine->rsrcWood = price - 1;
        size_t mark = Mark();
        engine->ExecuteBuild(BuildCommand(300, 3));
        EXPECT_THAT(TypesSince(mark), IsEmpty());
        EXPECT_EQ(building->rank, rank);

        engine->rsrcWood = price;
        mark = Mark();
        engine->ExecuteBuild(BuildCommand(300, 3));
        EXPECT_EQ(building->rank, rank + 1);
        // Ranking up changes the standing building in place; the slot keeps the same object.
        EXPECT_EQ(Slot(3), building);
        EXPECT_THAT(LinesSince(mark), ElementsAre("WoodRefresh 0.1 [0, " + std::to_string(-price) + "]",
                                                  "BldingRankUp 0 [3]", "Achieve_S_B 0 [Building#300]"));
    }
    // Far more than any rank has cost, so only the rank limit can be what refuses here.
    engine->rsrcWood = 1000;
    const size_t mark = Mark();
    engine->ExecuteBuild(BuildCommand(300, 3));
    EXPECT_EQ(building->rank, 5);
    EXPECT_THAT(TypesSince(mark), IsEmpty());
    EXPECT_EQ(engine->rsrcWood, 1000);
}

// The wood paid up to rank r is the cost times 1 + 2 + ... + r. For cost 7 at rank 5 that is 7 x
// 15 = 105, and half of it, 52.5, is cut to 52.
TEST_F(CommandsBuildTest, DemolitionRefundsHalfOfAllTheWoodTheBuildingCost) {
    struct Case {
        int32_t building;
        int32_t rank;
        int32_t refund;
    };
    // Cost 10: 10, 30, 60, 100, 150 paid in all; cost 7 is truncated in single precision.
    const Case cases[] = {{300, 1, 5},  {300, 2, 15}, {300, 3, 30}, {300, 4, 50}, {300, 5, 75},
                          {302, 1, 3},  {302, 2, 10}, {302, 3, 21}, {302, 4, 35}, {302, 5, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.building) + " rank " + std::to_string(c.rank));
        PutBuilding(c.building, 4);
        CheBldng* building = Slot(4);
        // The rank is set by hand and no wood was ever paid, so the refund has to follow from cost
        // and rank, not from a record of payments.
        building->rank = c.rank;
        // A stock that is not empty shows that the refund is added to it: 3 + 75 = 78 for building
        // 300 at rank 5.
        engine->rsrcWood = 3;
        const size_t mark = Mark();
        // Id 1 is the remove card; the slot comes from the command's target. It empties slot 4,
        // which leaves it free for the next case.
        engine->ExecuteBuild(BuildCommand(1, 4));
        EXPECT_EQ(Slot(4), nullptr);
        EXPECT_EQ(engine->rsrcWood, 3 + c.refund);
        EXPECT_THAT(LinesSince(mark),
                    ElementsAre("WoodRefresh 0.1 [" + std::to_string(3 + c.refund) + ", " + std::to_string(c.refund) + "]",
                                "GameAudio 0 [\"Skill/RemoveBuilding\"]", "BldingSet 0 [4, false, CheBldng]"));
        EXPECT_EQ(Since(mark).back()->Get<CheBldng*>(2), building);
    }
}

TEST_F(CommandsBuildTest, TheLimitCountsEverySlotAndASecondCopyRanksUpTheStandingOne) {
    engine->rsrcWood = 1000;
    engine->ExecuteBuild(BuildCommand(300, 0));
    ASSERT_NE(Slot(0), nullptr);
    // The check already says no with one copy standing, yet the command on that copy's own slot
    // further down still ranks it up.
    EXPECT_FALSE(engine->CheckBuilding(BuildingConfigMgr::Instance().Get(300)));

    // Limit 1: another slot refuses, the standing one's slot ranks it up.
    size_t mark = Mark();
    engine->ExecuteBuild(BuildCommand(300, 1));
    EXPECT_EQ(Slot(1), nullptr);
    EXPECT_THAT(TypesSince(mark), IsEmpty());
    engine->ExecuteBuild(BuildCommand(300, 0));
    EXPECT_EQ(Slot(0)->rank, 2);

    // Limit 2 of 301: two slots, then no third; a slot taken by another building refuses.
    engine->ExecuteBuild(BuildCommand(301, 1));
    engine->ExecuteBuild(BuildCommand(301, 2));
    EXPECT_EQ(engine->GetBuildCount(301), 2);
    EXPECT_FALSE(engine->CheckBuilding(BuildingConfigMgr::Instance().Get(301)));
    mark = Mark();
    engine->ExecuteBuild(BuildCommand(301, 3));
    // Building 302 is still allowed, as the check below confirms, so this refusal comes from the
    // occupied slot alone.
    engine->ExecuteBuild(BuildCommand(302, 0));
    EXPECT_EQ(Slot(3), nullptr);
    EXPECT_EQ(Slot(0)->id, 300);
    EXPECT_THAT(TypesSince(mark), IsEmpty());
    EXPECT_TRUE(engine->CheckBuilding(BuildingConfigMgr::Instance().Get(302)));
    EXPECT_EQ(engine->GetBuildCount(302), 0);
}

TEST_F(CommandsBuildTest, CommandsThatNameNoSlotOrNoPayableBuildingDoNothing) {
    struct Case {
        const char* name;
        proto::SupplyInput input;
        int32_t wood;
    };
    // Carries an id but never sets a target, unlike the inputs made by BuildCommand.
    proto::SupplyInput noTarget;
    noTarget.set_supply_id(300);
    // Each case breaks one condition. The largest unsigned row reads as -1 when signed, and 9 wood
    // is one less than the cost of 300.
    const Case cases[] = {
        {"remove card on an empty slot", BuildCommand(1, 5), 100},
        {"no target at all", noTarget, 100},
        {"slot past the last row", BuildCommand(300, 7), 100},
        {"slot that is negative as a signed value", BuildCommand(300, std::numeric_limits<uint32_t>::max()), 100},
        {"building the stage does not offer", BuildCommand(105, 1), 100},
        {"unknown building", BuildCommand(999, 1), 100},
        {"wood below the cost", BuildCommand(300, 1), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->rsrcWood = c.wood;
        engine->comboCount = 3;
        const size_t mark = Mark();
        engine->ExecuteBuild(c.input);
        EXPECT_THAT(TypesSince(mark), IsEmpty());
        EXPECT_EQ(engine->rsrcWood, c.wood);
        // The combo count falls back to 1 even though the command was refused, so the reset does
        // not depend on a successful build.
        EXPECT_EQ(engine->comboCount, 1);
        for (const CheBldng* slot : engine->bldCheGrp) {
            EXPECT_EQ(slot, nullptr);
        }
    }
}

// The buildings are placed in slots 4, 2 and 1, so a log running from slot 1 to slot 4 proves that
// slot order decides, not the order of placement.
TEST_F(CommandsBuildTest, HooksRunEveryBuildingOfTheIdInSlotOrder) {
    std::vector<std::string> log;
    PutBuilding(300, 4, &log);
    PutBuilding(301, 2, &log);
    PutBuilding(300, 1, &log);
    engine->ExecuteBuilding(300, 3, -1);
    engine->ExecuteBuilding(301, -1, 6);
    // No building 302 stands, so this call must add nothing to the log.
    engine->ExecuteBuilding(302, 0, 0);
    // An entry reads id, slot and the two arguments: 300@1:3:-1 is building 300 in slot 1, called
    // with 3 and -1.
    EXPECT_THAT(log, ElementsAre("300@1:3:-1", "300@4:3:-1", "301@2:-1:6"));
    EXPECT_EQ(engine->GetBuildCount(300), 2);
}

}  // namespace
}  // namespace CommandsTest
