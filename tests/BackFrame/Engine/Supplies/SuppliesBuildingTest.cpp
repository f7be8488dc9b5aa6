// The building effects at their hooks over small boards: the pieces and stocks each one
// changes, its events and draws in order, its rank-up edits on its own parameters and the
// live description that follows them.

#include <functional>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Alchemy.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_ChgRndRst.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_CmdPost.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_ExploitCenter.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Furnace.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_GodStatue.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Laboratory.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Stage.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_TField.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Totem.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Supplies/SuppliesKit.h"
#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"

namespace SuppliesTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Paras = std::vector<int32_t>;

// Fires building effects through the engine and compares the resulting pieces, stocks, events and
// random draws with fixed expectations. A test builds a board, puts a building on a row with
// pieces around it, queues the draw answers in the order the hook will ask for them, takes a mark,
// fires the hook and reads the lines since the mark. Answers have to be queued before the hook,
// and the mark belongs after the set-up so that placing pieces cannot add to the result. Building
// again between cases gives a fresh board, which keeps one case's pieces and rank-ups out of the
// next.
class SuppliesBuildingTest : public SuppliesFixture {
public:
    SuppliesBuildingTest() { Build(101); }

    // Runs the hook of a building id as the engine does and returns the draws it made.
    std::vector<std::string> Hook(int32_t iID, int32_t iRow = -1, int32_t iNew = -1) {
        // The two numbers differ in meaning by building: 100 and 200 get the row and column of the
        // new piece, 201 the row of the merge, 202 the old and new row of a move. The other
        // buildings are run with both at -1.
        const size_t draws = DrawMark();
        engine->ExecuteBuilding(iID, iRow, iNew);
        return DrawsSince(draws);
    }
};

TEST_F(SuppliesBuildingTest, EveryBuildingIdHasItsEffectClassOnAnOwnCopyOfItsParameters) {
    const std::vector<std::pair<int32_t, std::function<bool(BaseBldEffect*)>>> classes{
        {100, [](BaseBldEffect* e) { return dynamic_cast<Effect_ChgRndRst*>(e) != nullptr; }},
        {200, [](BaseBldEffect* e) { return dynamic_cast<Effect_ChgRndRst*>(e) != nullptr; }},
        {101, [](BaseBldEffect* e) { return dynamic_cast<Effect_Stage*>(e) != nullptr; }},
        {102, [](BaseBldEffect* e) { return dynamic_cast<Effect_CmdPost*>(e) != nullptr; }},
        {103, [](BaseBldEffect* e) { return dynamic_cast<Effect_TField*>(e) != nullptr; }},
        {104, [](BaseBldEffect* e) { return dynamic_cast<Effect_TField*>(e) != nullptr; }},
        {105, [](BaseBldEffect* e) { return dynamic_cast<Effect_GodStatue*>(e) != nullptr; }},
        {106, [](BaseBldEffect* e) { return dynamic_cast<Effect_GodStatue*>(e) != nullptr; }},
        {201, [](BaseBldEffect* e) { return dynamic_cast<Effect_Furnace*>(e) != nullptr; }},
        {202, [](BaseBldEffect* e) { return dynamic_cast<Effect_Alchemy*>(e) != nullptr; }},
        {203, [](BaseBldEffect* e) { return dynamic_cast<Effect_ExploitCenter*>(e) != nullptr; }},
        {204, [](BaseBldEffect* e) { return dynamic_cast<Effect_Laboratory*>(e) != nullptr; }},
        {205, [](BaseBldEffect* e) { return dynamic_cast<Effect_Totem*>(e) != nullptr; }},
        {206, [](BaseBldEffect* e) { return dynamic_cast<Effect_Totem*>(e) != nullptr; }},
    };
    for (const auto& [id, isClass] : classes) {
        SCOPED_TRACE(id);
        CheBldng* building = PutBuilding(id, 0);
        ASSERT_NE(building->effect, nullptr);
        EXPECT_TRUE(isClass(building->effect));
        EXPECT_EQ(building->effect->Owner(), building);
        EXPECT_EQ(building->effect->paras, building->Cfg().Paras());
        // Equal values at different addresses show a copy. With the row's own vector, a rank-up of
        // one building would change later buildings of the same id.
        EXPECT_NE(&building->effect->paras, &building->Cfg().Paras());
    }
    // A row can have no effect at all; the pointer is then null and has to be tested before use.
    EXPECT_EQ(PutBuilding(1, 1)->effect, nullptr);
    EXPECT_EQ(PutBuilding(300, 2)->effect, nullptr);
}

TEST_F(SuppliesBuildingTest, RankUpsRewriteTheBuildingsOwnParameters) {
    struct Case {
        int32_t id;
        std::vector<Paras> byRank;  // ranks 1 to 5
    };
    // A rank-up is not a fixed increment. For 102 the chance goes 50, 65, 80, stays at 80 while
    // the tries go from 1 to 2, then reaches 100; 205 adds 20 three times and 30 at the last step.
    const Case cases[] = {
        {100, {{50}, {60}, {70}, {80}, {100}}},
        {200, {{50}, {60}, {70}, {80}, {100}}},
        {101, {{1}, {2}, {3}, {4}, {5}}},
        {102, {{50, 1, 1}, {65, 1, 1}, {80, 1, 1}, {80, 2, 1}, {100, 2, 1}}},
        {103, {{1, 20, 1, 10}, {2, 20, 1, 10}, {2, 30, 1, 10}, {3, 30, 1, 10}, {3, 50, 1, 20}}},
        {104, {{1, 20, 2, 20}, {2, 20, 2, 20}, {2, 30, 2, 20}, {3, 30, 2, 20}, {3, 50, 2, 40}}},
        {105, {{1, 1, 30}, {2, 1, 30}, {2, 1, 70}, {3, 1, 70}, {3, 1, 100}}},
        {106, {{1, 2, 30}, {2, 2, 30}, {2, 2, 70}, {3, 2, 70}, {3, 2, 100}}},
        {201, {{35}, {50}, {65}, {80}, {100}}},
        {202, {{1, 2}, {2, 2}, {2, 3}, {2, 4}, {3, 5}}},
        {203, {{50, 1}, {75, 1}, {100, 1}, {100, 2}, {100, 3}}},
        {204, {{50, 1}, {75, 1}, {100, 1}, {100, 2}, {100, 3}}},
        {205, {{30}, {50}, {70}, {90}, {120}}},
        {206, {{100}, {150}, {200}, {250}, {330}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CheBldng* building = PutBuilding(c.id, 0);
        // This second building is not ranked up, so it would show an edit that leaked into shared
        // parameters.
        CheBldng* other = PutBuilding(c.id, 1);
        for (size_t rank = 1; rank <= 5; ++rank) {
            EXPECT_EQ(building->Rank(), static_cast<int32_t>(rank));
            EXPECT_EQ(building->effect->paras, c.byRank[rank - 1]) << "rank " << rank;
            if (rank < 5) {
                building->RankUp();
            }
        }
        // A rank past 5 changes nothing; the row and the other building keep the rank-1 values.
        building->RankUp();
        EXPECT_EQ(building->effect->paras, c.byRank[4]);
        EXPECT_EQ(building->Cfg().Paras(), c.byRank[0]);
        EXPECT_EQ(other->effect->paras, c.byRank[0]);
    }
}

TEST_F(SuppliesBuildingTest, TheLiveDescriptionFollowsTheRankUps) {
    CheBldng* post = PutBuilding(102, 0);
    EXPECT_EQ(post->RealDes(), "Chance " + Shown(50) + ", tries " + Shown(1) + ", rank " + Shown(1));
    post->RankUp();
    post->RankUp();
    post->RankUp();
    // Three rank-ups reach rank 4: {50, 1, 1} becomes {65, 1, 1}, {80, 1, 1} and then {80, 2, 1}.
    // The row's text below keeps the first set.
    EXPECT_EQ(post->RealDes(), "Chance " + Shown(80) + ", tries " + Shown(2) + ", rank " + Shown(1));
    EXPECT_EQ(post->Cfg().Des(), "Chance " + Shown(50) + ", tries " + Shown(1) + ", rank " + Shown(1));

    // The square's side, a bad mark and a mark past the parameters.
    CheBldng* scout = PutBuilding(200, 1, 5);
    // Rank 5 puts the chance at 100. A mark that is no number stays in the text as written, while
    // a numbered one beyond the parameters shows -1.
    EXPECT_EQ(scout->RealDes(), "Chance " + Shown(100) + ", side " + Shown(3) + ", bad {x}, past " + Shown(-1));
    EXPECT_EQ(PutBuilding(205, 2, 3)->RealDes(), "Share " + Shown(70));
}

// The hook reads and rewrites RandomResult, the kind already rolled for the new piece. Building
// 100 looks at that kind before it rolls, so a character costs it no draw; 200 rolls for a
// character too, and the draw counts pin this down.
TEST_F(SuppliesBuildingTest, SpawnBuildingsSteerTheKindOfANewPieceOnTheirRow) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t spawnRow;
        ChessType before;
        std::vector<int32_t> rolls;
        int32_t gold, wood, iron;
        ChessType after;
        std::vector<std::string> events;
    };
    const std::string recruit =
        "GameAnime 0.2 [\"Battle/qiangzhizhengzhao_SkeletonData\", \"Skill/Sply4\", false, 1f, true, 0f, 2, 4]";
    const std::string scout =
        "GameAnime 0.5 [\"Battle/kantan_SkeletonData\", \"Skill/Kantan\", false, 1.1f, true, 0f, 2, 4]";
    // A roll hits when it is at most the chance: at rank 1, 50 hits and 51 misses. Building 200
    // then asks for the scarcest stock, gold winning its tie with iron: gold 3, wood 5, iron 3
    // gives gold, while 5, 2, 3 gives wood.
    const Case cases[] = {
        {"100 on another row", 100, 3, ChessType::Rsrc, {}, 5, 5, 5, ChessType::Rsrc, {}},
        {"100 for a character draws nothing", 100, 2, ChessType::Chara, {}, 5, 5, 5, ChessType::Chara, {}},
        {"100 at its chance", 100, 2, ChessType::Rsrc, {50}, 5, 5, 5, ChessType::Chara, {recruit}},
        {"100 past its chance", 100, 2, ChessType::Rsrc, {51}, 5, 5, 5, ChessType::Rsrc, {}},
        {"200 on another row", 200, 3, ChessType::Rsrc, {}, 5, 5, 5, ChessType::Rsrc, {}},
        {"200 draws for a character too", 200, 2, ChessType::Chara, {10}, 5, 5, 5, ChessType::Chara, {}},
        {"200 past its chance", 200, 2, ChessType::Rsrc, {51}, 5, 5, 0, ChessType::Rsrc, {}},
        {"200 asks for iron in a first story stage too",
         200,
         2,
         ChessType::Rsrc,
         {50},
         5,
         5,
         0,
         ChessType::RsrcIron,
         {scout}},
        {"200 takes gold on a tie", 200, 2, ChessType::Rsrc, {50}, 3, 5, 3, ChessType::RsrcGold, {scout}},
        {"200 takes wood", 200, 2, ChessType::Rsrc, {1}, 5, 2, 3, ChessType::RsrcWood, {scout}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(101);
        PutBuilding(c.id, 2);
        engine->rsrcGold = c.gold;
        engine->rsrcWood = c.wood;
        engine->rsrcIron = c.iron;
        engine->RandomResult = c.before;
        for (int32_t roll : c.rolls) {
            random->Roll(roll);
        }
        const size_t mark = Mark();
        EXPECT_EQ(Hook(c.id, c.spawnRow, 4).size(), c.rolls.size());
        random->ExpectAllUsed();
        EXPECT_EQ(engine->RandomResult, c.after);
        EXPECT_THAT(LinesSince(mark), ElementsAreArray(c.events));
    }

    // Through a real spawn: the cell drawn on row 2, a resource by the kind roll, a character
    // by the building.
    Build(101);
    PutBuilding(100, 2);
    // The cell draw covers the 49 cells of the board, and 16 is row 2, column 2, since 16 = 2 * 7
    // + 2. The 31 makes the piece a resource, then 50 just meets the building's chance and turns
    // it into a character.
    random->Expect(0, 49, 16).Roll(31).Roll(50);
    engine->CreateRandomChe();
    random->ExpectAllUsed();
    ASSERT_NE(engine->GetChess(2, 2), nullptr);
    EXPECT_NE(engine->GetChess(2, 2)->AsChara(), nullptr);
}

// The bonus is added when the range is asked for, not written into the piece. That is why
// FinalRange shows it and TempRange does not, and why a rank-up or a move needs no update of the
// pieces.
TEST_F(SuppliesBuildingTest, TheWatchtowerWidensTheMovablePiecesOfItsRowAtEveryRangeRead) {
    CheBldng* tower = PutBuilding(101, 2);
    CheChara* onRow = PutChara(110, 2, 3);
    CheChara* below = PutChara(110, 3, 3);
    CheRsrc* fixed = PutRsrc(130, 2, 5);
    EXPECT_EQ(onRow->FinalRange(), 2);
    EXPECT_EQ(onRow->TempRange(), 1);
    EXPECT_EQ(below->FinalRange(), 1);
    EXPECT_EQ(fixed->FinalRange(), 0);
    // The bonus is found anew at each read, so it never stacks.
    EXPECT_EQ(onRow->FinalRange(), 2);
    tower->RankUp();
    tower->RankUp();
    // Two rank-ups raise the parameter to 3, so the range is 1 + 3 = 4.
    EXPECT_EQ(onRow->FinalRange(), 4);
    // A piece moved off the row loses it.
    ASSERT_TRUE(engine->MoveChess(MoveCommand(2, 3, 4, 3)));
    EXPECT_EQ(onRow->FinalRange(), 1);
}

// Each try rolls the chance first and draws a candidate only on a success. Candidates are the
// row's characters of the rank in the third parameter; without one there is not even a chance
// roll.
TEST_F(SuppliesBuildingTest, TheCommandPostRanksUpCharactersOfItsRankByChanceAndTries) {
    struct Case {
        const char* name;
        int32_t rank;
        std::function<void(SuppliesBuildingTest&, CheBldng*)> tweak;
        // Entry i here belongs to answer i below. The upper bound is exclusive, so {1, 101} is a
        // roll from 1 to 100.
        std::vector<std::pair<int32_t, int32_t>> script;  // {min, max} of each draw
        std::vector<int32_t> answers;
        std::vector<int32_t> rowAfter;
    };
    const auto none = [](SuppliesBuildingTest&, CheBldng*) {};
    // At rank 4 the chance is 80 with two tries. The first success picks 0 of two candidates and
    // turns 110 into 120, which no longer has the wanted rank, so the second pick runs over [0, 1)
    // and turns 111 into 121.
    const Case cases[] = {
        {"a success picks among the rank-1 characters", 1, none, {{1, 101}, {0, 2}}, {50, 1}, {110, 121, 121}},
        {"a failure spends the one try", 1, none, {{1, 101}}, {51}, {110, 121, 111}},
        {"rank 4: two tries", 4, none, {{1, 101}, {0, 2}, {1, 101}, {0, 1}}, {80, 0, 1, 0}, {120, 121, 121}},
        {"a limit of 0 still tries once",
         1,
         [](SuppliesBuildingTest&, CheBldng* b) { b->effect->paras[1] = 0; },
         {{1, 101}},
         {51},
         {110, 121, 111}},
        // A character at the top of its line has no rank to go to: no candidate, no draw.
        {"the top rank has no candidates",
         1,
         [](SuppliesBuildingTest& t, CheBldng* b) {
             // Asks for rank 5, the rank of the 150 placed next, so only the missing next rank can
             // rule it out.
             b->effect->paras[2] = 5;
             t.PutChara(150, 2, 3);
         },
         {},
         {},
         {110, 121, 111}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(101);
        CheBldng* post = PutBuilding(102, 2, c.rank);
        PutChara(110, 2, 0);
        PutChara(121, 2, 1);
        PutChara(111, 2, 2);
        c.tweak(*this, post);
        for (size_t i = 0; i < c.script.size(); ++i) {
            // The bounds are part of the script, so a candidate list of the wrong size shows even
            // where the final row would look right.
            random->Expect(c.script[i].first, c.script[i].second, c.answers[i]);
        }
        const size_t mark = Mark();
        EXPECT_EQ(Hook(102).size(), c.script.size());
        random->ExpectAllUsed();
        std::vector<int32_t> row;
        for (int32_t col = 0; col < 3; ++col) {
            row.push_back(engine->GetChess(2, col)->ID());
        }
        EXPECT_THAT(row, ElementsAreArray(c.rowAfter));
        // No merge check follows: only the rank-ups' own events.
        for (const BattleEvent* event : Since(mark)) {
            EXPECT_TRUE(event->Type() == BtlEvtType::CharaRankUp || event->Type() == BtlEvtType::InfoRefresh)
                << Line(*event);
        }
    }
    // The row without candidates draws nothing.
    Build(101);
    PutBuilding(102, 2);
    EXPECT_THAT(Hook(102), IsEmpty());
}

// The parameters are tries, chance, property and gain. Only rank-3 characters qualify, so the 120
// does not widen the pick.
TEST_F(SuppliesBuildingTest, TrainingYardsGiveRankThreeCharactersAPermanentGain) {
    PutBuilding(103, 1);
    PutChara(130, 1, 0);
    PutChara(120, 1, 1);
    CheChara* trained = PutChara(131, 1, 2);
    // A roll of 20 just meets the chance. The pick runs over the two rank-3 characters, and 1
    // takes the second, 131.
    random->Roll(20).Expect(0, 2, 1);
    size_t mark = Mark();
    EXPECT_EQ(Hook(103).size(), 2u);
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("AtkRefresh 0 <131@1,2> [250]",
                            "GameAnime 0 <131@1,2> [\"Battle/bachang_SkeletonData\", \"Skill/AtkFac\", false, 0.7f, "
                            "true, 0f]"));
    EXPECT_EQ(trained->Atk(), 250);
    random->Roll(21);
    mark = Mark();
    EXPECT_EQ(Hook(103).size(), 1u);
    EXPECT_THAT(LinesSince(mark), IsEmpty());

    // A rank-5 drill ground doubles its gain; the candidates run out before its three tries.
    Build(101);
    PutBuilding(104, 1, 5);
    CheChara* drilled = PutChara(130, 1, 4);
    // At rank 5 the chance is 50. A lone candidate still costs a pick draw, over [0, 1); once it
    // is used up no further draw follows.
    random->Roll(50).Expect(0, 1, 0);
    mark = Mark();
    EXPECT_EQ(Hook(104).size(), 2u);
    // The gain of 40 goes into the current hit points as well as the maximum, so the character
    // stays at full health.
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("HPRefresh 0 <130@1,4> [40, 3040, 3040, false]",
                            "GameAnime 0 <130@1,4> [\"Battle/machang_SkeletonData\", \"Skill/HPFac\", false, 0.7f, "
                            "true, 0f]"));
    EXPECT_EQ(drilled->MaxHP(), 3040);
}

// The parameters are the number of picks, the property and the percentage. There is no chance
// roll, and a character once picked is not picked again by the same hook.
TEST_F(SuppliesBuildingTest, StatuesRaiseRandomPlayerCharactersOfTheirRowByAShare) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t picks;
        std::vector<std::pair<int32_t, int32_t>> script;  // {max, answer} of each pick over [0, max)
        int32_t atk110, hp110, atk120, hp120;
    };
    // With 30 percent at rank 1, 120 goes from 200 to 260 attack and 110 from 1000 to 1300 hit
    // points. Three picks over two candidates end after draws over [0, 2) and [0, 1); a count of 0
    // is treated as 1.
    const Case cases[] = {
        {"attack statue", 105, 1, {{2, 1}}, 100, 1000, 260, 2000},
        {"hit-point statue", 106, 1, {{2, 0}}, 100, 1300, 200, 2000},
        {"no count still picks once", 105, 0, {{2, 0}}, 130, 1000, 200, 2000},
        {"more picks than candidates", 106, 3, {{2, 0}, {1, 0}}, 100, 1300, 200, 2600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(101);
        PutBuilding(c.id, 3)->effect->paras[0] = c.picks;
        CheChara* a = PutChara(110, 3, 0);
        CheChara* b = PutChara(120, 3, 1);
        // The enemy shares the row but is no candidate: the first pick runs over 2, not 3.
        CheChara* enemy = PutChara(310, 3, 2, false);
        for (const auto& [max, answer] : c.script) {
            random->Expect(0, max, answer);
        }
        EXPECT_EQ(Hook(c.id).size(), c.script.size());
        random->ExpectAllUsed();
        EXPECT_EQ(a->Atk(), c.atk110);
        EXPECT_EQ(a->MaxHP(), c.hp110);
        EXPECT_EQ(b->Atk(), c.atk120);
        EXPECT_EQ(b->MaxHP(), c.hp120);
        EXPECT_EQ(enemy->Atk(), 10);
        EXPECT_EQ(enemy->MaxHP(), 100);
    }

    Build(101);
    PutBuilding(105, 3);
    PutChara(120, 3, 1);
    random->Expect(0, 1, 0);
    const size_t mark = Mark();
    Hook(105);
    EXPECT_THAT(LinesSince(mark), ElementsAre("GameAnime 0 <120@3,1> [\"Battle/wuweizhediaoxiang_SkeletonData\", "
                                              "\"Skill/AtkStatue\", false, 0.55f, true, 0f]",
                                              "AtkRefresh 0 <120@3,1> [260]"));

    // Only enemies on the row: nothing, not even a draw; a property other than attack or
    // hit points is broken content.
    Build(101);
    CheBldng* statue = PutBuilding(106, 3);
    PutChara(310, 3, 2, false);
    EXPECT_THAT(Hook(106), IsEmpty());
    // Puts a candidate on the row, since the enemy-only row has just ended the hook without
    // effect.
    PutChara(110, 3, 0);
    statue->effect->paras[1] = 3;
    EXPECT_THROW(Hook(106), EngineError);
}

// A hit raises FurnaceCheck, which lets resources of different kinds form a group when their ranks
// match.
TEST_F(SuppliesBuildingTest, TheFurnaceLetsResourcesOfItsRowMergeByRank) {
    PutBuilding(201, 2);
    random->Roll(35);
    EXPECT_EQ(Hook(201, 2).size(), 1u);
    EXPECT_TRUE(engine->FurnaceCheck);
    // Cleared by hand; left set, it would hide whether the miss below raised it.
    engine->FurnaceCheck = false;
    random->Roll(36);
    Hook(201, 2);
    EXPECT_FALSE(engine->FurnaceCheck);
    EXPECT_THAT(Hook(201, 3), IsEmpty());

    // In a merge check: one roll at the first comparison, then the three kinds merge.
    CheRsrc* gold = PutRsrc(110, 2, 0);
    PutRsrc(210, 2, 1);
    PutRsrc(310, 2, 2);
    random->Roll(35);
    const size_t mark = Mark();
    // The merge check is called directly instead of through a move, so the combo count is set by
    // hand.
    engine->comboCount = 1;
    engine->CheckConnection(gold, ChessType::Rsrc);
    std::vector<std::string> merges;
    for (const BattleEvent* event : Since(mark)) {
        if (event->Type() == BtlEvtType::RsrcInfo) {
            merges.push_back(Line(*event));
        }
    }
    ASSERT_FALSE(merges.empty());
    EXPECT_EQ(merges.front(), "RsrcInfo 0 [2, 0, 1, 1, 1, 0]");
    ASSERT_NE(engine->GetChess(2, 0), nullptr);
    // The group collapses into the cell the check started from, and the gold there rises one rank,
    // from 110 to 111.
    EXPECT_EQ(engine->GetChess(2, 0)->ID(), 111);
}

// The hook acts when either the old or the new row is its own. The parameters are the fewest and
// most units to pay, and the amount is drawn only after a row has matched.
TEST_F(SuppliesBuildingTest, AlchemyPaysTheScarcestStockForMovesFromOrToItsRow) {
    struct Case {
        const char* name;
        int32_t stage;
        int32_t oldRow, newRow;
        bool pays;
        std::string refresh;
        int32_t kind;
    };
    // Gold is 5, wood 3 and iron 0. Stages 100 and 101 leave iron out, so wood is scarcest and
    // goes to 5; stages 102 and 1003 count it, so iron goes to 2. A move that starts and ends on
    // the building's row pays once.
    const Case cases[] = {
        {"from its row", 101, 4, 1, true, "WoodRefresh 0.1 [5, 2]", 2},
        {"onto its row", 101, 1, 4, true, "WoodRefresh 0.1 [5, 2]", 2},
        {"within another row", 101, 1, 1, false, "", 0},
        {"stage 100 leaves iron out", 100, 4, 4, true, "WoodRefresh 0.1 [5, 2]", 2},
        {"stage 102 counts iron", 102, 4, 4, true, "IronRefresh 0.1 [2, 2]", 3},
        {"a wild stage counts iron", 1003, 4, 0, true, "IronRefresh 0.1 [2, 2]", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.stage, {202});
        PutBuilding(202, 4);
        engine->rsrcGold = 5;
        engine->rsrcWood = 3;
        engine->rsrcIron = 0;
        if (c.pays) {
            random->Expect(1, 3, 2);
        }
        const size_t mark = Mark();
        EXPECT_EQ(Hook(202, c.oldRow, c.newRow).size(), c.pays ? 1u : 0u);
        random->ExpectAllUsed();
        if (c.pays) {
            EXPECT_THAT(LinesSince(mark), ElementsAre(c.refresh, "RsrcInfo 0 [4, 999999999, RsrcType(" +
                                                                     std::to_string(c.kind) + "), 2]"));
        } else {
            EXPECT_THAT(LinesSince(mark), IsEmpty());
        }
    }

    // Rank 5 draws from 3 to 5; fewest above most + 1 is an inverted draw, which the move
    // that ran the hook turns into its Debug event.
    Build(101);
    CheBldng* lab = PutBuilding(202, 4, 5);
    random->Expect(3, 6, 5);
    Hook(202, 4, 4);
    random->ExpectAllUsed();
    lab->effect->paras = {5, 2};
    EXPECT_THROW(Hook(202, 4, 4), EngineError);
    PutChara(110, 4, 0);
    // The move touches row 4 and runs the same hook with its draw over [5, 3). Here the error does
    // not escape: the move returns false.
    EXPECT_FALSE(engine->MoveChess(MoveCommand(4, 0, 4, 1)));
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::Debug);
}

// A success pays the resource's rank into its stock and lowers the piece by one rank: the rank-3
// wood takes the stock from 100 to 103 and becomes 211.
TEST_F(SuppliesBuildingTest, TheMineShaftCashesInTheBestResourcesOfItsRow) {
    PutBuilding(203, 2);
    PutRsrc(110, 2, 0);
    CheRsrc* wood = PutRsrc(212, 2, 3);
    random->Roll(50);
    size_t mark = Mark();
    // No pick draw: a success always takes the best.
    EXPECT_EQ(Hook(203).size(), 1u);
    EXPECT_THAT(LinesSince(mark),
                ElementsAre("WoodRefresh 0.1 [103, 3]",
                            "GameAnime 0.6 <211@2,3> [\"Battle/kaicai_SkeletonData\", \"Skill/Exploit\", false, 0.9f, "
                            "true, 0f]",
                            "RsrcInfo 0 [2, 999999999, RsrcType(2), 3]", "InfoRefresh 0 <211@2,3> [true]"));
    EXPECT_EQ(wood->ID(), 211);
    random->Roll(51);
    mark = Mark();
    EXPECT_EQ(Hook(203).size(), 1u);
    EXPECT_THAT(LinesSince(mark), IsEmpty());

    // Two tries: the wood, then the rank-1 gold, which pays and keeps its rank.
    Build(101);
    PutBuilding(203, 2, 4);
    CheRsrc* gold = PutRsrc(110, 2, 0);
    PutRsrc(212, 2, 3);
    // Rank 4 has a chance of 100 and two tries. After the first, the wood is rank 2 and still
    // above the rank-1 gold, yet the second try goes to the gold: a piece is cashed in once per
    // hook. The wood stock thus stops at 103.
    random->Roll(100).Roll(100);
    Hook(203);
    EXPECT_EQ(engine->RsrcWood(), 103);
    EXPECT_EQ(engine->RsrcGold(), 101);
    EXPECT_EQ(gold->ID(), 110);

    // Equal ranks go in column order.
    Build(101);
    PutBuilding(203, 2);
    CheRsrc* left = PutRsrc(211, 2, 1);
    CheRsrc* right = PutRsrc(311, 2, 4);
    // Both are rank 2 and there is one try, so the wood in column 1 drops to 210 and the iron
    // stays as it was.
    random->Roll(1);
    Hook(203);
    EXPECT_EQ(left->ID(), 210);
    EXPECT_EQ(right->ID(), 311);
    EXPECT_EQ(engine->RsrcIron(), 100);
}

// Unlike the mine shaft, a success here draws which piece to raise. The rank-5 gold is no
// candidate, so the pick runs over [0, 1) and takes the 111.
TEST_F(SuppliesBuildingTest, TheLaboratoryRanksUpResourcesBelowTheTopRank) {
    PutBuilding(204, 2);
    PutRsrc(114, 2, 0);
    CheRsrc* low = PutRsrc(111, 2, 1);
    random->Roll(50).Expect(0, 1, 0);
    const size_t mark = Mark();
    EXPECT_EQ(Hook(204).size(), 2u);
    EXPECT_THAT(LinesSince(mark), ElementsAre("CharaRankUp 0 <112@2,1> []", "InfoRefresh 0 <112@2,1> [true]"));
    EXPECT_EQ(low->ID(), 112);

    Build(101);
    PutBuilding(204, 2);
    PutRsrc(114, 2, 0);
    // With just a top-rank piece even the chance roll is skipped.
    EXPECT_THAT(Hook(204), IsEmpty());
}

// Building 205 works in stages: animations, a pause, cures, a pause, armour. Its share is a
// percentage of maximum hit points, so 30 gives 300 armour on 1000 and 600 on 2000.
TEST_F(SuppliesBuildingTest, TotemsActOnThePlayerCharactersOfTheirRowWithTwoPauses) {
    PutBuilding(205, 1);
    CheChara* wounded = PutChara(110, 1, 0);
    // Lowers the current value and leaves the maximum at 1000, so the cure restores 600. The
    // unhurt 120 gets no cure event.
    wounded->hitPoint.SetFinalValue(400);
    PutChara(120, 1, 2);
    CheChara* enemy = PutChara(310, 1, 4, false);
    enemy->hitPoint.SetFinalValue(50);
    size_t mark = Mark();
    EXPECT_THAT(Hook(205), IsEmpty());
    const std::string moon = "[\"Battle/yueliangtuteng_SkeletonData\", \"Skill/MoonTetem\", false, 0.55f, true, 0f]";
    EXPECT_THAT(
        LinesSince(mark),
        ElementsAre("GameAnime 0 <110@1,0> " + moon, "GameAnime 0 <120@1,2> " + moon, "None 0.5 []",
                    "CharaCure 0 <110@1,0> [600]", "HPRefresh 0 <110@1,0> [600, 1000, 1000, true]", "None 0.5 []",
                    "ArmorRefresh 0 <110@1,0> [300, 300]", "ArmorRefresh 0 <120@1,2> [600, 600]"));
    EXPECT_EQ(enemy->HP(), 50);
    EXPECT_EQ(enemy->Armor(), 0);

    Build(101);
    PutBuilding(206, 1, 5);
    CheChara* fast = PutChara(110, 1, 3);
    const int32_t speed = fast->Speed();
    PutChara(310, 1, 4, false);
    mark = Mark();
    // At rank 5 the speed bonus is a flat 330, reported before the first pause.
    Hook(206);
    EXPECT_THAT(
        LinesSince(mark),
        ElementsAre("GameAnime 0 <110@1,3> [\"Battle/jifengtuteng_SkeletonData\", \"Skill/WindTotem\", false, "
                    "0.55f, true, 0f]",
                    "SpdRefresh 0 <110@1,3> [" + std::to_string(speed + 330) + "]", "None 0.5 []", "None 0.5 []"));

    // A row without player characters still pauses twice.
    Build(101);
    PutBuilding(205, 1);
    mark = Mark();
    Hook(205);
    EXPECT_THAT(LinesSince(mark), ElementsAre("None 0.5 []", "None 0.5 []"));
}

}  // namespace
}  // namespace SuppliesTest
