// The eight supply cards through the engine's supply command: what each changes on the
// board and in the stocks, its events and draws in order, the uses whose targets do not
// fit, the cards' own parameters, prices, cool-downs and live descriptions.

#include <functional>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Supply/Sply_1.h"
#include "BackFrame/ChessFrame/Supply/Sply_2.h"
#include "BackFrame/ChessFrame/Supply/Sply_3.h"
#include "BackFrame/ChessFrame/Supply/Sply_4.h"
#include "BackFrame/ChessFrame/Supply/Sply_5.h"
#include "BackFrame/ChessFrame/Supply/Sply_6.h"
#include "BackFrame/ChessFrame/Supply/Sply_7.h"
#include "BackFrame/ChessFrame/Supply/Sply_8.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Supplies/SuppliesKit.h"
#include "Config/SupplyConfig.h"
#include "Config/SupplyConfigMgr.h"

namespace SuppliesTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Cells = std::vector<std::pair<uint32_t, uint32_t>>;

// Plays supply cards through the engine's supply command and compares boards, stocks, events and
// draws with fixed expectations. A use runs in a set order: the price leaves the gold, the
// cool-down starts, the card acts and the use is counted. Targets are judged after the price is
// taken, so a use that does not fit still costs gold. A test builds a stage, places pieces, queues
// the draws, takes a mark and plays the card; building again gives fresh cards with their starting
// price, parameters and cool-down.
class SuppliesCardTest : public SuppliesFixture {
public:
    // The use of card iID with these cells; the price is taken first.
    void Use(int32_t iID, const Cells& iCells) {
        // The cells go in the order the card reads them: source before target for card 2, donor
        // before learner for card 5.
        engine->ExecuteSupply(SupplyCommand(static_cast<uint32_t>(iID), iCells));
    }

    size_t PieceCount() const {
        size_t count = 0;
        for (const auto& row : engine->chessBoard) {
            for (const ChessTile& tile : row) {
                count += tile.Chess != nullptr ? 1 : 0;
            }
        }
        return count;
    }

    // The events every paid use starts with (the other cards are ready) and ends with.
    std::vector<std::string> Paid(int32_t iID, std::vector<std::string> iEffect) const {
        // Takes the price from the row and assumes the 100 gold a new board starts with, so these
        // lines fit only a first use; card 8 raises its own price afterwards.
        const int32_t cost = SupplyConfigMgr::Instance().Get(iID).Cost();
        std::vector<std::string> lines{
            "GoldRefresh 0.1 [" + std::to_string(100 - cost) + ", -" + std::to_string(cost) + "]",
            "SupplyCD 0 [Supply]"};
        lines.insert(lines.end(), iEffect.begin(), iEffect.end());
        lines.push_back("Achieve_S_B 0 [Supply#" + std::to_string(iID) + "]");
        return lines;
    }
};

TEST_F(SuppliesCardTest, EveryCardIdHasItsClassAndAStoryStageGetsItsFirstRows) {
    Build(105);
    ASSERT_EQ(engine->Supplies().size(), 8u);
    const std::vector<std::function<bool(BaseSupply*)>> isClass{
        [](BaseSupply* c) { return dynamic_cast<Sply_1*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_2*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_3*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_4*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_5*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_6*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_7*>(c) != nullptr; },
        [](BaseSupply* c) { return dynamic_cast<Sply_8*>(c) != nullptr; },
    };
    // Position i holds card i + 1, so the order of the offer is checked together with the classes.
    for (size_t i = 0; i < isClass.size(); ++i) {
        BaseSupply* card = engine->Supplies()[i];
        EXPECT_EQ(card->Cfg().ID(), static_cast<int32_t>(i) + 1);
        EXPECT_TRUE(isClass[i](card)) << "card " << i + 1;
        EXPECT_EQ(card->Cost(), card->Cfg().Cost());
        EXPECT_EQ(card->CoolDown(), 0);
        // A card has no owner, whereas a building's effect names its building.
        EXPECT_EQ(card->Owner(), nullptr);
    }
    // The card's parameters are its own copy.
    Card(7)->paras[0] = 55;
    EXPECT_THAT(SupplyConfigMgr::Instance().Get(7).Paras(), ElementsAre(20, 10));

    Build(101);
    std::vector<int32_t> ids;
    for (const BaseSupply* card : engine->Supplies()) {
        ids.push_back(card->Cfg().ID());
    }
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4));
    Build(1003);
    EXPECT_EQ(engine->Supplies().size(), 8u);
}

// Targets that do not fit are not an error: nothing is thrown or refunded, and the full cool-down
// applies. A card therefore has to test its cells before it draws or changes the board.
TEST_F(SuppliesCardTest, AUseWhoseTargetsDoNotFitIsPaidCooledAndCountedAndDoesNothingElse) {
    struct Case {
        const char* name;
        int32_t id;
        Cells cells;
        std::function<void(SuppliesCardTest&)> position;
    };
    const auto nothing = [](SuppliesCardTest&) {};
    const Case cases[] = {
        {"1 without a cell", 1, {}, nothing},
        {"1 on a taken cell", 1, {{2, 2}}, [](SuppliesCardTest& t) { t.PutChara(110, 2, 2); }},
        {"1 on a cell off the board", 1, {{7, 0}}, nothing},
        {"2 with one cell", 2, {{2, 2}}, [](SuppliesCardTest& t) { t.PutRsrc(110, 2, 2); }},
        {"2 from a character", 2, {{2, 2}, {3, 3}}, [](SuppliesCardTest& t) { t.PutChara(110, 2, 2); }},
        {"2 from an empty cell", 2, {{2, 2}, {3, 3}}, nothing},
        {"2 onto a taken cell",
         2,
         {{2, 2}, {3, 3}},
         [](SuppliesCardTest& t) {
             t.PutRsrc(110, 2, 2);
             t.PutRsrc(210, 3, 3);
         }},
        {"2 onto a cell off the board", 2, {{2, 2}, {2, 9}}, [](SuppliesCardTest& t) { t.PutRsrc(110, 2, 2); }},
        {"3 without a cell", 3, {}, nothing},
        {"4 without a cell", 4, {}, nothing},
        {"4 on a resource", 4, {{2, 2}}, [](SuppliesCardTest& t) { t.PutRsrc(110, 2, 2); }},
        {"4 above its rank limit", 4, {{2, 2}}, [](SuppliesCardTest& t) { t.PutChara(130, 2, 2); }},
        {"4 at the top of a class line",
         4,
         {{2, 2}},
         [](SuppliesCardTest& t) {
             t.PutChara(150, 2, 2);
             // Raises the card's rank limit to 5 so that the 150 passes it; what then stops the
             // promotion is that its line has no higher rank.
             t.Card(4)->paras[0] = 5;
         }},
        {"5 with one cell", 5, {{2, 2}}, [](SuppliesCardTest& t) { t.PutChara(110, 2, 2); }},
        {"5 from an empty cell", 5, {{2, 2}, {3, 3}}, [](SuppliesCardTest& t) { t.PutChara(110, 3, 3); }},
        {"5 onto a resource",
         5,
         {{2, 2}, {3, 3}},
         [](SuppliesCardTest& t) {
             t.PutChara(110, 2, 2);
             t.PutRsrc(110, 3, 3);
         }},
        {"5 to a rank the donor's class lacks",
         5,
         {{2, 2}, {3, 3}},
         [](SuppliesCardTest& t) {
             // The 151 would take the donor's class at its own rank 5, and that class has no such
             // rank, so there is nothing to turn it into.
             t.PutChara(210, 2, 2);
             t.PutChara(151, 3, 3);
         }},
        {"6 without a cell", 6, {}, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(105);
        c.position(*this);
        // Counted after the position is set, so the later comparison covers only what the card
        // did.
        const size_t pieces = PieceCount();
        const size_t mark = Mark();
        const size_t draws = DrawMark();
        Use(c.id, c.cells);
        EXPECT_THAT(LinesSince(mark), ElementsAreArray(Paid(c.id, {})));
        EXPECT_THAT(DrawsSince(draws), IsEmpty());
        EXPECT_EQ(Card(c.id)->CoolDown(), Card(c.id)->Cfg().CoolDown());
        EXPECT_EQ(PieceCount(), pieces);
    }
}

TEST_F(SuppliesCardTest, RecruitPutsAPoolCharacterOnTheCellAndChecksItsMerge) {
    Build(105);
    // The second draw chooses between two characters of the pool: 1 gives 111 here, while 0 gives
    // 110 in the merge part below.
    random->Roll(90).Expect(0, 2, 1).Roll(50).Expect(-10, 11, 0);
    const size_t mark = Mark();
    Use(1, {{3, 4}});
    EXPECT_THAT(LinesSince(mark),
                ElementsAreArray(Paid(1, {"GameAnime 0.2 [\"Battle/qiangzhizhengzhao_SkeletonData\", \"Skill/Sply1\", "
                                          "false, 1.2f, true, 0f, 3, 4]",
                                          "CreateChess 0.5 <111@3,4> [true, 80, 1200]"})));
    random->ExpectAllUsed();

    // Next to two equal characters the recruit merges at once.
    Build(105);
    PutChara(110, 3, 3);
    PutChara(110, 3, 5);
    Card(1)->coolDown = 0;
    random->Roll(90).Expect(0, 2, 0).Roll(50).Expect(-10, 11, 0);
    Use(1, {{3, 4}});
    // The merge keeps the recruit's cell: three 110 become one 120 at column 4, and the neighbour
    // at column 3 is gone.
    ASSERT_NE(engine->GetChess(3, 4), nullptr);
    EXPECT_EQ(engine->GetChess(3, 4)->ID(), 120);
    EXPECT_EQ(engine->GetChess(3, 3), nullptr);
}

TEST_F(SuppliesCardTest, CopyMakesTheSourcesResourceAtADrawnRankUpToItsOwn) {
    struct Case {
        int32_t source;
        int32_t rank;
        int32_t drawn;
        int32_t made;
    };
    // The drawn rank selects the row within the source's kind: 112 is rank 3, so drawing 1, 2 or 3
    // makes 110, 111 or 112, and 214 drawing 4 makes 213. The 130 is rank 1 and can only copy
    // itself.
    const Case cases[] = {{110, 1, 1, 110}, {112, 3, 1, 110}, {112, 3, 2, 111},
                          {112, 3, 3, 112}, {214, 5, 4, 213}, {130, 1, 1, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " drawing " + std::to_string(c.drawn));
        Build(105);
        CheRsrc* source = PutRsrc(c.source, 2, 2);
        // The upper bound is exclusive, hence the source's rank + 1: rank 3 draws over [1, 4).
        random->Expect(1, c.rank + 1, c.drawn).Roll(100);
        const size_t mark = Mark();
        const size_t draws = DrawMark();
        Use(2, {{2, 2}, {5, 1}});
        EXPECT_THAT(LinesSince(mark),
                    ElementsAreArray(Paid(2, {"GameAudio 0 [\"Skill/Sply2\"]",
                                              "CreateChess 0.5 <" + std::to_string(c.made) + "@5,1> [true]"})));
        // The card's one draw, then the creation's rank draw.
        EXPECT_EQ(DrawsSince(draws).size(), 2u);
        random->ExpectAllUsed();
        EXPECT_EQ(engine->GetChess(2, 2), source);
    }
}

// The event reports the card's amount, not the change in the piece: it says 2 even for a resource
// that stays at 0 and for a cell without a piece.
TEST_F(SuppliesCardTest, QuickstepWidensAMovablePieceAndAnnouncesTheChange) {
    struct Case {
        const char* name;
        std::function<CheBase*(SuppliesCardTest&)> position;
        int32_t rangeAfter;
        std::string effect;
    };
    const Case cases[] = {
        {"a character", [](SuppliesCardTest& t) -> CheBase* { return t.PutChara(110, 2, 2); }, 3,
         "SupplyEffect 0 <110@2,2> [3, 2]"},
        {"an unmovable resource stays unmovable", [](SuppliesCardTest& t) -> CheBase* { return t.PutRsrc(130, 2, 2); },
         0, "SupplyEffect 0 <130@2,2> [3, 2]"},
        {"an empty cell", [](SuppliesCardTest&) -> CheBase* { return nullptr; }, 0, "SupplyEffect 0 [3, 2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(105);
        CheBase* piece = c.position(*this);
        const size_t mark = Mark();
        const size_t draws = DrawMark();
        Use(3, {{2, 2}});
        EXPECT_THAT(LinesSince(mark), ElementsAreArray(Paid(3, {"GameAudio 0 [\"Skill/Sply3\"]", c.effect})));
        EXPECT_THAT(DrawsSince(draws), IsEmpty());
        if (piece != nullptr) {
            EXPECT_EQ(piece->Range(), c.rangeAfter);
        }
    }
}

// The bonus ends through a buff the card leaves on the piece, which the piece's next move runs and
// removes.
TEST_F(SuppliesCardTest, QuickstepEndsAfterThePiecesOwnNextMove) {
    Build(105);
    CheChara* chara = PutChara(110, 2, 2);
    Use(3, {{2, 2}});
    ASSERT_EQ(chara->MoveSelf.size(), 1u);
    // The buff carries the opposite amount, so the undo is a plain addition: 1 + 2 - 2 is back at
    // 1.
    EXPECT_THAT(chara->MoveSelf.front()->paras, ElementsAre(-2));
    const size_t mark = Mark();
    ASSERT_TRUE(engine->MoveChess(MoveCommand(2, 2, 2, 5)));
    EXPECT_EQ(chara->Range(), 1);
    EXPECT_TRUE(chara->MoveSelf.empty());
    bool undone = false;
    for (const BattleEvent* event : Since(mark)) {
        // The event names the new cell (2, 5), so the undo comes after the piece has moved. It is
        // searched for, as the move may report other events too.
        undone = undone || Line(*event) == "SupplyEffect 0 <110@2,5> [3, -2]";
    }
    EXPECT_TRUE(undone);
}

// Ranks 1 and 2 are accepted, while the rank-3 130 among the unfit targets above is refused. The
// next rank's id is 10 higher, as from 110 to 120.
TEST_F(SuppliesCardTest, FieldPromotionRanksUpALowCharacterAndChecksItsMerge) {
    for (int32_t id : {110, 120}) {
        SCOPED_TRACE(id);
        Build(105);
        CheChara* chara = PutChara(id, 2, 2);
        const size_t mark = Mark();
        Use(4, {{2, 2}});
        const std::string after = std::to_string(id + 10);
        // The maximum hit points are read after the use, so the expected line carries the value of
        // the new rank.
        EXPECT_THAT(LinesSince(mark),
                    ElementsAreArray(
                        Paid(4, {"GameAudio 0 [\"Skill/Sply4\"]", "CharaRankUp 0 <" + after + "@2,2> []",
                                 "InfoRefresh 0 <" + after + "@2,2> [true, " + std::to_string(chara->MaxHP()) + "]"})));
        EXPECT_EQ(chara->ID(), id + 10);
    }

    Build(105);
    PutChara(110, 3, 3);
    PutChara(120, 3, 4);
    PutChara(120, 3, 5);
    // The 110 becomes 120 and completes a group with the two beside it. The merge starts at the
    // promoted cell, so the 130 stands at column 3.
    Use(4, {{3, 3}});
    ASSERT_NE(engine->GetChess(3, 3), nullptr);
    EXPECT_EQ(engine->GetChess(3, 3)->ID(), 130);
}

// Only the class passes over. The learner keeps its rank and cell as well as its attack, hit
// points and speed.
TEST_F(SuppliesCardTest, RetrainGivesTheSecondCharacterTheFirstsClassAtItsOwnRank) {
    Build(105);
    PutChara(120, 2, 2);
    CheChara* learner = PutChara(111, 4, 4);
    const int32_t speed = learner->Speed();
    const size_t mark = Mark();
    // The 120 gives its class and the 111 keeps rank 1, which together make 110.
    Use(5, {{2, 2}, {4, 4}});
    EXPECT_THAT(LinesSince(mark),
                ElementsAreArray(Paid(5, {"GameAudio 0 [\"Skill/Sply5\"]", "GameAudio 0 [\"Skill/Sply5_1\"]",
                                          "InfoRefresh 0 <110@4,4> [true, 1200]"})));
    EXPECT_EQ(learner->ID(), 110);
    // 80 and 1200 are the values the 111 is recruited with above, so the change of class leaves
    // them alone.
    EXPECT_EQ(learner->Atk(), 80);
    EXPECT_EQ(learner->MaxHP(), 1200);
    EXPECT_EQ(learner->Speed(), speed);

    // The new class can complete a group at once.
    Build(105);
    PutChara(120, 2, 2);
    PutChara(111, 4, 4);
    PutChara(110, 4, 5);
    PutChara(110, 4, 6);
    Use(5, {{2, 2}, {4, 4}});
    ASSERT_NE(engine->GetChess(4, 4), nullptr);
    EXPECT_EQ(engine->GetChess(4, 4)->ID(), 120);
}

// The square reaches one cell each way from its centre. Its cells are visited row by row, and a
// resource pays its rank into the stock of its kind.
TEST_F(SuppliesCardTest, GatherCollectsTheResourcesOfTheSquareClippedToTheBoard) {
    Build(105);
    PutChara(110, 0, 0);
    PutRsrc(111, 0, 1);
    PutRsrc(210, 1, 0);
    PutRsrc(310, 1, 1);
    CheRsrc* outside = PutRsrc(110, 2, 2);
    const size_t mark = Mark();
    // Around the corner the square keeps rows 0 and 1 and columns 0 and 1. Gold is 90 after the
    // price and 92 after the rank-2 gold; the character in the centre is passed over.
    Use(6, {{0, 0}});
    EXPECT_THAT(
        LinesSince(mark),
        ElementsAreArray(
            Paid(6, {"GameAudio 0 [\"Skill/Sply6\"]", "GoldRefresh 0.1 [92, 2]", "RemoveChess 0 <111@0,1> []",
                     "RsrcInfo 0 [0, 1, RsrcType(1), 2]", "GameAudio 0 [\"Skill/Sply6\"]", "WoodRefresh 0.1 [101, 1]",
                     "RemoveChess 0 <210@1,0> []", "RsrcInfo 0 [1, 0, RsrcType(2), 1]", "GameAudio 0 [\"Skill/Sply6\"]",
                     "IronRefresh 0.1 [101, 1]", "RemoveChess 0 <310@1,1> []", "RsrcInfo 0 [1, 1, RsrcType(3), 1]"})));
    EXPECT_EQ(engine->GetChess(2, 2), outside);
    EXPECT_NE(engine->GetChess(0, 0), nullptr);

    // A centre off the board collects only what the square still covers of it.
    Build(105);
    PutRsrc(110, 6, 6);
    // The centre itself need not be on the board: the square around (7, 7) still touches (6, 6),
    // whose rank-1 gold brings 90 up to 91.
    Use(6, {{7, 7}});
    EXPECT_EQ(engine->GetChess(6, 6), nullptr);
    EXPECT_EQ(engine->rsrcGold, 91);
}

// The largest stock is emptied and what remains after the loss goes to the smallest. The loss
// percentage then grows by the second parameter, up to 90, on the card's own copy.
TEST_F(SuppliesCardTest, MarketMovesTheLargestStockIntoTheSmallestMinusItsShare) {
    struct Case {
        const char* name;
        int32_t stage;
        std::vector<int32_t> paras;
        int32_t gold, wood, iron;
        int32_t goldAfter, woodAfter, ironAfter;
        int32_t shareAfter;
    };
    // In the first case wood 50 loses 20 percent, and the remaining 40 take gold from 10 to 50.
    // With all equal, gold is both largest and smallest, so 10 becomes 8. The result is cut to a
    // whole number: in single precision 40 percent of 10 lands just under 4 and gives 3, and 15
    // percent of 100 gives 14.
    const Case cases[] = {
        {"first story stage: iron left out", 101, {20, 10}, 10, 50, 5, 50, 0, 5, 30},
        {"stage 100 too", 100, {20, 10}, 10, 50, 5, 50, 0, 5, 30},
        {"third story stage: iron counts", 102, {20, 10}, 10, 50, 5, 10, 0, 45, 30},
        {"wild stage: iron counts", 1003, {20, 10}, 10, 50, 5, 10, 0, 45, 30},
        {"gold the smallest", 102, {20, 10}, 10, 50, 30, 50, 0, 30, 30},
        {"all equal: the first stock loses its share", 102, {20, 10}, 10, 10, 10, 8, 10, 10, 30},
        {"single precision: 40 percent of 10 is 3", 102, {60, 10}, 0, 10, 0, 3, 0, 0, 70},
        {"the loss stops at 90 percent", 102, {85, 10}, 0, 100, 50, 14, 0, 50, 90},
        {"at 90 percent a tenth is kept", 102, {90, 10}, 0, 100, 50, 10, 0, 50, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.stage);
        // The first story stages offer fewer cards; the rule still holds for a market there.
        if (engine->Supplies().size() < 7) {
            engine->supplyEffects.push_back(
                engine->NewEffect<Sply_7>(SupplyConfigMgr::Instance().Get(7), engine.get()));
        }
        BaseSupply* card = Card(7);
        card->paras = c.paras;
        // The price is paid first.
        engine->rsrcGold = c.gold + card->Cost();
        engine->rsrcWood = c.wood;
        engine->rsrcIron = c.iron;
        const size_t draws = DrawMark();
        Use(7, {{0, 0}});
        EXPECT_EQ(engine->RsrcGold(), c.goldAfter);
        EXPECT_EQ(engine->RsrcWood(), c.woodAfter);
        EXPECT_EQ(engine->RsrcIron(), c.ironAfter);
        EXPECT_EQ(card->paras.at(0), c.shareAfter);
        EXPECT_THAT(DrawsSince(draws), IsEmpty());
        EXPECT_THAT(SupplyConfigMgr::Instance().Get(7).Paras(), ElementsAre(20, 10));
    }

    // The events, and a second use that keeps only 70 percent.
    Build(105);
    // The price leaves 10 gold, the smallest stock. Wood gives up its 50, and 80 percent of that,
    // 40, brings gold to 50.
    engine->rsrcGold = 20;
    engine->rsrcWood = 50;
    engine->rsrcIron = 30;
    size_t mark = Mark();
    Use(7, {{0, 0}});
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("GoldRefresh 0.1 [10, -10]", "SupplyCD 0 [Supply]",
                            "GameAnime 0.5 [\"Battle/shichangtiaojie_SkeletonData\", "
                            "\"Skill/Sply7\", false, 1.35f, true, 0f]",
                            "WoodRefresh 0.1 [0, -50]", "GoldRefresh 0.1 [50, 40]", "Achieve_S_B 0 [Supply#7]"));
    // The first use left the card cooling; clearing it makes the card ready for the second.
    Card(7)->coolDown = 0;
    // This is just the price, so gold is 0 when the card acts. The loss is now 30 percent: 35 of
    // the 50 wood arrive, and the loss grows to 40.
    engine->rsrcGold = 10;
    engine->rsrcWood = 50;
    mark = Mark();
    Use(7, {{0, 0}});
    EXPECT_EQ(engine->RsrcWood(), 0);
    EXPECT_EQ(engine->RsrcGold(), 35);
    EXPECT_EQ(Card(7)->paras.at(0), 40);
}

// The parameters are the fewest and most steps to add and the amount the price grows by after a
// use.
TEST_F(SuppliesCardTest, DelayingTacticsAddsDrawnStepsAndRaisesItsOwnPrice) {
    Build(105);
    BaseSupply* card = Card(8);
    // Two to four steps become draws over [2, 5). The answers 3, 2 and 4 take the 20 steps to 23,
    // 25 and 29.
    random->Expect(2, 5, 3).Expect(2, 5, 2).Expect(2, 5, 4);
    const size_t mark = Mark();
    Use(8, {{0, 0}});
    EXPECT_THAT(LinesSince(mark), ElementsAreArray(Paid(8, {"GameAnime 0.5 [\"Battle/huanbingzhiji_SkeletonData\", "
                                                            "\"Skill/Sply8\", false, 1.35f, true, 0f]",
                                                            "StepRefresh 0.1 [23]"})));
    EXPECT_EQ(card->Cost(), 15);
    // A row without a cool-down leaves the card ready: its price is all that holds it back.
    EXPECT_EQ(card->CoolDown(), 0);
    Use(8, {{0, 0}});
    // The raised price is what the next use takes: 90 - 15 = 75, then 75 - 20 = 55.
    EXPECT_EQ(engine->RsrcGold(), 75);
    EXPECT_EQ(card->Cost(), 20);
    Use(8, {{0, 0}});
    EXPECT_EQ(engine->RsrcGold(), 55);
    EXPECT_EQ(card->Cost(), 25);
    EXPECT_EQ(engine->RestStep(), 29);
    random->ExpectAllUsed();
    EXPECT_EQ(SupplyConfigMgr::Instance().Get(8).Cost(), 10);

    // Fewest above most + 1 is an inverted draw: the error stands, after the price was paid.
    Build(105);
    Card(8)->paras = {6, 4, 5};
    // The draw would run over [6, 5). A move turns such an error into a Debug event, but the
    // supply command lets it through, and the 10 gold already taken are not given back.
    EXPECT_THROW(Use(8, {{0, 0}}), EngineError);
    EXPECT_EQ(engine->RsrcGold(), 90);
}

TEST_F(SuppliesCardTest, UsesAndMovesCoolTheRealCards) {
    Build(105);
    Use(7, {{0, 0}});
    EXPECT_EQ(Card(7)->CoolDown(), 12);
    size_t mark = Mark();
    // Card 8 has no cool-down of its own, yet its use is announced and takes card 7 from 12 to 11.
    Use(8, {{0, 0}});
    EXPECT_EQ(Card(7)->CoolDown(), 11);
    // Only the cooling card and the used one announce themselves.
    size_t cds = 0;
    for (const BattleEvent* event : Since(mark)) {
        cds += event->Type() == BtlEvtType::SupplyCD ? 1 : 0;
    }
    EXPECT_EQ(cds, 2u);
    PutChara(110, 0, 0);
    // This move cools by 2, from 11 to 9, and a card already at 0 does not go below it.
    ASSERT_TRUE(engine->MoveChess(MoveCommand(0, 0, 0, 1)));
    EXPECT_EQ(Card(7)->CoolDown(), 9);
    EXPECT_EQ(Card(1)->CoolDown(), 0);
}

// The live text is filled from the card's own parameters when it is asked for, so a use that edits
// them shows at the next read.
TEST_F(SuppliesCardTest, DescriptionsFollowTheCardsOwnParameters) {
    Build(105);
    EXPECT_EQ(Card(1)->RealDes(), "Plain card");
    EXPECT_EQ(Card(3)->RealDes(), "Range +" + Shown(2));
    EXPECT_EQ(Card(6)->RealDes(), "Collects " + Shown(3) + "x" + Shown(3));
    EXPECT_EQ(Card(8)->RealDes(), "Adds " + Shown(2) + " to " + Shown(4) + " steps, price +" + Shown(5));
    // A numbered mark past the parameters stays in a card's text as {5}, where a building's text
    // shows -1.
    const std::string before = "Loses " + Shown(20) + ", then " + Shown(10) + " more, area " + Shown(1) +
                               ", bad {x}, past {5}, again " + Shown(20);
    EXPECT_EQ(Card(7)->RealDes(), before);
    Use(7, {{0, 0}});
    // One use raises the loss from 20 to 30, and both places in the text that show it follow.
    EXPECT_EQ(Card(7)->RealDes(), "Loses " + Shown(30) + ", then " + Shown(10) + " more, area " + Shown(1) +
                                      ", bad {x}, past {5}, again " + Shown(30));
    // The row's own text keeps the row's values.
    EXPECT_EQ(SupplyConfigMgr::Instance().Get(7).Des(), before);
}

}  // namespace
}  // namespace SuppliesTest
