// The supply command with stand-in cards, the cards' common first step and cool-downs,
// their description, and the resource collection of a rectangle.

#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Supply/SplyTgtInfo.h"
#include "BackFrame/Engine/Commands/CommandsKit.h"
#include "Config/SupplyConfigMgr.h"

namespace CommandsTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs supply cards and resource collection against a real engine and checks both the state they
// leave and the events they append. SetUp builds stage 105, empties the board, adds three cards
// and fills the purse, so each supply test starts from the same state. A test takes a mark, runs
// one action and then reads the events appended after that mark, so events from the set-up never
// count. State is often written straight into engine and card fields to reach a case without
// playing up to it. The collection test at the end uses no cards and builds its own board.
class CommandsSupplyTest : public CommandsFixture {
protected:
    void SetUp() override {
        // Build comes first because the cards are tied to the engine it makes; a test below
        // compares a card's engine pointer with this one.
        Build(105);
        ClearBoard();
        // Row 3: cost 10, cool-down 2, parameters 20|10, effect range 3. Row 5: cost 0,
        // cool-down 1, two targets. Row 7: cost 5, cool-down 0.
        cardA = AddSupply(3);
        // The order of adding matters: when another card is used, the cool-down events come in
        // this order.
        cardB = AddSupply(5);
        cardC = AddSupply(7);
        // Enough for several uses in a row, for example 100 - 10 - 5 = 85 in the cool-down test.
        engine->rsrcGold = 100;
    }

    TestSupply* cardA = nullptr;
    TestSupply* cardB = nullptr;
    TestSupply* cardC = nullptr;
};

TEST_F(CommandsSupplyTest, ACardStartsReadyAtItsRowsPriceWithItsOwnCopyOfTheParameters) {
    EXPECT_EQ(cardA->CoolDown(), 0);
    EXPECT_EQ(cardA->Cost(), 10);
    EXPECT_EQ(cardA->Owner(), nullptr);
    EXPECT_EQ(cardA->chessEngine, engine.get());
    EXPECT_THAT(cardA->paras, ElementsAre(20, 10));
    // Changes the card's copy. The row in the shared configuration must still read 20|10, or one
    // card's bonus would leak into later cards of the same row.
    cardA->paras[0] = 35;
    EXPECT_THAT(SupplyConfigMgr::Instance().Get(3).Paras(), ElementsAre(20, 10));
}

TEST_F(CommandsSupplyTest, UsesThatCannotBePaidOrAreNotReadyAppendNothing) {
    struct Case {
        const char* name;
        uint32_t id;
        int32_t gold;
        int32_t coolDown;
    };
    // Each row breaks one condition and keeps the others met, so a refusal can be traced to its
    // cause: 9 gold is one short of the price 10, and the cooling card has 100 gold to spend.
    const Case cases[] = {
        {"no card serves the id", 4, 100, 0},
        {"a row without a card class", 21, 100, 0},
        {"id 0", 0, 100, 0},
        {"gold below the price", 3, 9, 0},
        {"still cooling down", 3, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->rsrcGold = c.gold;
        cardA->coolDown = c.coolDown;
        // Starts away from 1 so that the reset shows: a refused command still sets the combo back
        // to 1, though it takes no gold and appends no event.
        engine->comboCount = 5;
        const size_t mark = Mark();
        engine->ExecuteSupply(SupplyCommand(c.id, {{1, 1}}));
        EXPECT_THAT(TypesSince(mark), IsEmpty());
        EXPECT_EQ(engine->rsrcGold, c.gold);
        EXPECT_EQ(engine->comboCount, 1);
        EXPECT_THAT(cardA->uses, IsEmpty());
    }
}

TEST_F(CommandsSupplyTest, AUseWithoutItsTargetsIsStillPaidCooledAndCounted) {
    const size_t mark = Mark();
    engine->ExecuteSupply(SupplyCommand(3, {}));
    ASSERT_EQ(cardA->uses.size(), 1u);
    // The card is run with an empty target list, not skipped; checking the targets is left to the
    // card itself.
    EXPECT_THAT(cardA->uses[0], IsEmpty());
    EXPECT_EQ(engine->rsrcGold, 90);
    EXPECT_EQ(cardA->CoolDown(), 2);
    // The order is payment, cool-down, achievement. The gold event holds the new total and the
    // change: 100 - 10 = 90, so [90, -10].
    EXPECT_THAT(LinesSince(mark), ElementsAre("GoldRefresh 0.1 [90, -10]", "SupplyCD 0 [Supply]", "Achieve_S_B 0 [Supply#3]"));
    EXPECT_EQ(Since(mark)[1]->Get<BaseSupply*>(0), cardA);
}

TEST_F(CommandsSupplyTest, TargetsCarryTheirCellAndThePieceStandingThereInCommandOrder) {
    CheChara* chara = PutChara(110, 2, 3);
    // Three kinds of cell: one with a piece, an empty one, and one off the 7 x 7 board. The last
    // keeps its coordinates and gets a null piece, so a card must expect targets outside the
    // board.
    engine->ExecuteSupply(SupplyCommand(5, {{2, 3}, {0, 0}, {9, 9}}));
    ASSERT_EQ(cardB->uses.size(), 1u);
    const std::vector<SplyTgtInfo>& targets = cardB->uses[0];
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].RowIdx(), 2);
    EXPECT_EQ(targets[0].ColIdx(), 3);
    EXPECT_EQ(targets[0].Target(), chara);
    EXPECT_EQ(targets[1].Target(), nullptr);
    EXPECT_EQ(targets[2].RowIdx(), 9);
    EXPECT_EQ(targets[2].Target(), nullptr);
}

TEST_F(CommandsSupplyTest, AUseCoolsEveryOtherRunningCardByOneAndRestartsItsOwnFully) {
    // With these values B goes from 3 to 2 and C from 1 to 0, while A restarts at its full 2. If A
    // were cooled together with the others after its restart, it would end at 1.
    cardB->coolDown = 3;
    cardC->coolDown = 1;
    const size_t mark = Mark();
    engine->ExecuteSupply(SupplyCommand(3, {{0, 0}}));
    EXPECT_EQ(cardA->CoolDown(), 2);
    EXPECT_EQ(cardB->CoolDown(), 2);
    EXPECT_EQ(cardC->CoolDown(), 0);
    const std::vector<const BattleEvent*> events = Since(mark);
    ASSERT_EQ(TypesSince(mark), (std::vector<BtlEvtType>{BtlEvtType::GoldRefresh, BtlEvtType::SupplyCD,
                                                          BtlEvtType::SupplyCD, BtlEvtType::SupplyCD,
                                                          BtlEvtType::Achieve_S_B}));
    // The other cards report first, in the order they were added, and the used card reports last.
    EXPECT_EQ(events[1]->Get<BaseSupply*>(0), cardB);
    EXPECT_EQ(events[2]->Get<BaseSupply*>(0), cardC);
    EXPECT_EQ(events[3]->Get<BaseSupply*>(0), cardA);

    // The card that just became ready can be used at once; a row with cool-down 0 leaves
    // its card ready after the use, with its SupplyCD all the same.
    const size_t next = Mark();
    engine->ExecuteSupply(SupplyCommand(7, {}));
    EXPECT_EQ(cardC->CoolDown(), 0);
    EXPECT_EQ(cardA->CoolDown(), 1);
    EXPECT_EQ(cardB->CoolDown(), 1);
    // A and B each drop from 2 to 1 and report it; the third event belongs to C, although its
    // value stays 0.
    EXPECT_EQ(CountSince(next, BtlEvtType::SupplyCD), 3u);
    EXPECT_EQ(engine->rsrcGold, 85);
}

TEST_F(CommandsSupplyTest, ACoolDownNeverFallsBelowZeroAndAReadyCardStaysSilent) {
    struct Case {
        int32_t start;
        int32_t change;
        int32_t end;
        bool announced;
    };
    // A fall past zero stops there (1 by -2 gives 0), a positive change lengthens the wait (2 by 3
    // gives 5), and a card already at zero or below is left as it is by a negative change, without
    // an event.
    const Case cases[] = {{0, -2, 0, false}, {1, -2, 0, true}, {3, -2, 1, true},
                          {2, -1, 1, true},  {-1, -1, -1, false}, {2, 3, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.change));
        cardA->coolDown = c.start;
        const size_t mark = Mark();
        cardA->ExecuteCoolDown(c.change);
        EXPECT_EQ(cardA->CoolDown(), c.end);
        if (c.announced) {
            EXPECT_THAT(LinesSince(mark), ElementsAre("SupplyCD 0 [Supply]"));
        } else {
            EXPECT_THAT(TypesSince(mark), IsEmpty());
        }
    }
}

TEST_F(CommandsSupplyTest, TheDescriptionFollowsTheCardsOwnParameters) {
    const std::string green = "<color=#60FF6B>";
    // The card has two parameters, so {2} has no value and stays as written, as does {x}, which is
    // no index. A parameter used twice is filled in at both places.
    EXPECT_EQ(cardA->RealDes(), "Range " + green + "3</color>, share " + green + "20</color>, then " + green +
                                    "10</color>, next {2}, bad {x}, again " + green + "20</color>");
    cardA->paras[0] = 30;
    EXPECT_EQ(cardA->RealDes(), "Range " + green + "3</color>, share " + green + "30</color>, then " + green +
                                    "10</color>, next {2}, bad {x}, again " + green + "30</color>");
    // The row's own text still shows 20 after the card's parameter became 30, so the description
    // is put together per card.
    EXPECT_NE(SupplyConfigMgr::Instance().Get(3).Des().find("20"), std::string::npos);
}

// Adds no set-up of its own, since collecting needs just a board with pieces and the three
// resource counts.
class CommandsCollectTest : public CommandsFixture {};

TEST_F(CommandsCollectTest, ARectanglePartlyOffTheBoardCollectsTheResourcesOfItsBoardPart) {
    Build(105);
    ClearBoard();
    // Three different starting amounts, so that a gain booked to the wrong resource would show:
    // gold 1 + 2 = 3, wood 2 + 3 = 5, iron 3 + 1 = 4.
    engine->rsrcGold = 1;
    engine->rsrcWood = 2;
    engine->rsrcIron = 3;
    CheRsrc* gold = PutRsrc(111, 0, 5);
    CheRsrc* wood = PutRsrc(212, 1, 5);
    CheRsrc* iron = PutRsrc(310, 1, 6);
    // A character inside the rectangle, which must be left standing, and below it a resource one
    // row outside.
    PutChara(110, 0, 6);
    CheRsrc* outside = PutRsrc(110, 2, 5);

    size_t mark = Mark();
    // Rows -1 to 1 and columns 5 to 8, both ends included, leave rows 0 to 1 and columns 5 to 6 on
    // the board. Cells are taken row by row.
    engine->CollectAll(-1, 1, 5, 8);
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("GameAudio 0 [\"Skill/Sply6\"]", "GoldRefresh 0.1 [3, 2]", "RemoveChess 0 []",
                            "RsrcInfo 0 [0, 5, RsrcType(1), 2]", "GameAudio 0 [\"Skill/Sply6\"]",
                            "WoodRefresh 0.1 [5, 3]", "RemoveChess 0 []", "RsrcInfo 0 [1, 5, RsrcType(2), 3]",
                            "GameAudio 0 [\"Skill/Sply6\"]", "IronRefresh 0.1 [4, 1]", "RemoveChess 0 []",
                            "RsrcInfo 0 [1, 6, RsrcType(3), 1]"));
    // Each resource appends four events with its removal as the third, hence indices 2, 6 and 10.
    EXPECT_EQ(Since(mark)[2]->Source(), gold);
    EXPECT_EQ(Since(mark)[6]->Source(), wood);
    EXPECT_EQ(Since(mark)[10]->Source(), iron);
    EXPECT_THAT(engine->allRsrcs, ElementsAre(outside));
    EXPECT_EQ(engine->allCharas.size(), 1u);
    EXPECT_EQ(engine->GetChess(0, 5), nullptr);

    mark = Mark();
    // No cell of this rectangle lies on the board, so nothing happens, not even a sound.
    engine->CollectAll(7, 9, -3, -1);
    EXPECT_THAT(TypesSince(mark), IsEmpty());
}

}  // namespace
}  // namespace CommandsTest
