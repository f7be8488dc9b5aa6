// Setting up a story or wild stage: pools, modifiers, the opening sweep, the first offer,
// the opening pieces and the order of the draws.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/DataErrors.h"
#include "BackFrame/Engine/Board/BoardTestSupport.h"
#include "Config/CharaConfig.h"
#include "Config/DramaConfigMgr.h"

namespace BoardTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using Draw = ScriptedRandomSource::Draw;

// A new fixture is made for each test, so the read and save counts start at zero and the record
// starts without stories. The tables load with the fixture, before an engine looks up its stage.
// Engines are locals of the tests and so end before the record and tables they use.
class BoardSetupTest : public ::testing::Test {
protected:
    BoardTables tables;
    TestRecord record;

    // The opening runs inside the engine's constructor, so iPrefix must queue its draws before
    // that; where nothing is scripted, the source falls back to seeded draws. The pointer handed
    // out through oScript belongs to the engine returned by this call, and passing the same
    // variable to a later Build points it at the newer engine's source.
    std::unique_ptr<ChessEngine> Build(const proto::GameInput& iInput, ScriptedRandomSource** oScript = nullptr,
                                       std::function<void(ScriptedRandomSource&)> iPrefix = {}) {
        auto source = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, 3);
        if (iPrefix) {
            iPrefix(*source);
        }
        if (oScript != nullptr) {
            *oScript = source.get();
        }
        return MakeChessEngine(iInput, record, std::move(source));
    }

    static std::vector<int32_t> PoolIDs(const ChessEngine& iEngine) {
        std::vector<int32_t> ids;
        for (const CharaConfig* row : iEngine.charaPool) {
            ids.push_back(row->ID());
        }
        return ids;
    }

    static std::vector<int32_t> SceneIDs(const std::vector<const DramaConfig*>& iScenes) {
        std::vector<int32_t> ids;
        for (const DramaConfig* scene : iScenes) {
            ids.push_back(scene->ID());
        }
        return ids;
    }
};

// Compares the bounds and leaves the drawn value out, so a check holds for whatever the fallback
// source returned. The upper bound is exclusive: 0, 4 picks an index in a pool of four.
bool SameRange(const Draw& iDraw, int32_t iMin, int32_t iMax) { return iDraw.min == iMin && iDraw.max == iMax; }

TEST_F(BoardSetupTest, ThePoolIsCutToThreeThenByTheDeletionCount) {
    ScriptedRandomSource* script = nullptr;
    auto four = Build(StageInput(103), &script, [](ScriptedRandomSource& s) { s.Expect(0, 4, 1); });
    // The candidates are 110, 111, 112 and 113. The scripted draw of 1 takes out index 1, which is
    // 111, and the others keep their order.
    EXPECT_EQ(PoolIDs(*four), (std::vector<int32_t>{110, 112, 113}));
    script->ExpectAllUsed();

    // Modifier 14 removes two more, each at a draw over the pool as it is then.
    auto cut = Build(StageInput(103, proto::SD_Eazy, {14}), &script,
                     [](ScriptedRandomSource& s) { s.Expect(0, 4, 3).Expect(0, 3, 0).Expect(0, 2, 1); });
    // Draw 3 of four removes 113, draw 0 of three removes 110, and draw 1 of the remaining 111 and
    // 112 removes 112. Each upper bound is the pool size before that removal.
    EXPECT_EQ(PoolIDs(*cut), (std::vector<int32_t>{111}));
    EXPECT_EQ(cut->CharaDelCnt, 2);
    script->ExpectAllUsed();

    // A wild stage's pool is the player's roster.
    proto::GameInput wild = StageInput(1003);
    for (uint32_t id : {112u, 110u, 111u}) {
        wild.add_chara_list(id);
    }
    auto roster = Build(wild, &script);
    EXPECT_EQ(PoolIDs(*roster), (std::vector<int32_t>{112, 110, 111}));
    // No cut: the first draws are the offer's.
    EXPECT_TRUE(SameRange(script->Log().at(0), 0, 3));
}

TEST_F(BoardSetupTest, StageModifiersApplyInOrderAndRepeat) {
    struct Case {
        const char* name;
        std::vector<uint32_t> buffs;
        std::function<void(const ChessEngine&)> check;
    };
    const std::vector<Case> cases = {
        {"1: resource range", {1, 1}, [](const ChessEngine& e) { EXPECT_EQ(e.CheRsrcRangePlus, 2); }},
        {"2: character range", {2}, [](const ChessEngine& e) { EXPECT_EQ(e.CheCharaRangePlus, 1); }},
        {"3: resource rank chance", {3}, [](const ChessEngine& e) { EXPECT_EQ(e.CheRsrcLvRate, 50); }},
        {"4: character rank chance", {4}, [](const ChessEngine& e) { EXPECT_EQ(e.CheCharaLvRate, 50); }},
        {"5 to 7: stocks, each announced",
         {5, 6, 7, 5},
         [](const ChessEngine& e) {
             EXPECT_EQ(e.RsrcGold(), 20);
             EXPECT_EQ(e.RsrcWood(), 20);
             EXPECT_EQ(e.RsrcIron(), 30);
             // The extras are the new total and the amount added. The modifiers' events are the
             // first in the queue, so index 0 belongs to the first 5 and index 3 to the second,
             // which raises 10 to 20.
             EXPECT_EQ(EventTexts(e.Events, 0).at(0), "GoldRefresh [10, 10] @0.1");
             EXPECT_EQ(EventTexts(e.Events, 0).at(3), "GoldRefresh [20, 10] @0.1");
         }},
        {"8: unique offers", {8, 8}, [](const ChessEngine& e) { EXPECT_EQ(e.maxUnqEftCount, 16); }},
        {"9 twice compounds", {9, 9}, [](const ChessEngine& e) { EXPECT_FLOAT_EQ(e.NpcAtkCoe(), 0.81f); }},
        {"10: hit points", {10}, [](const ChessEngine& e) { EXPECT_FLOAT_EQ(e.NpcHPCoe(), 0.8f); }},
        {"11: speed", {11}, [](const ChessEngine& e) { EXPECT_FLOAT_EQ(e.NpcSpdCoe(), 0.5f); }},
        {"12 on 15 leaves 8", {12}, [](const ChessEngine& e) { EXPECT_EQ(e.SkillRate, 8); }},
        {"13: the helper waits off the board",
         {13},
         [](const ChessEngine& e) {
             // The assertion guards the dereference below. It leaves this lambda and not the test,
             // so the remaining rows still run.
             ASSERT_NE(e.Helper(), nullptr);
             EXPECT_TRUE(e.createHelper);
             EXPECT_EQ(e.Helper()->ID(), 610);
             EXPECT_FALSE(e.CheckChess(e.Helper()));
             EXPECT_FALSE(e.CheckContain(e.Helper(), true));
         }},
        {"14 to 16: the last value counts",
         {15, 14, 16, 15},
         [](const ChessEngine& e) {
             EXPECT_EQ(e.CharaDelCnt, 2);
             // 15 is listed twice and neither rate goes beyond 100, so a repeated modifier sets
             // its value again instead of adding to it.
             EXPECT_EQ(e.PerfectMoveRate, 100);
             EXPECT_EQ(e.PerfectConnRate, 100);
         }},
        {"ids without a rule stay listed and change nothing",
         {20, 21},
         [](const ChessEngine& e) {
             EXPECT_EQ(e.StageBuffs(), (std::vector<int32_t>{20, 21}));
             EXPECT_EQ(e.SkillRate, 15);
             EXPECT_EQ(e.maxUnqEftCount, 10);
             EXPECT_EQ(e.Helper(), nullptr);
         }},
        {"none", {}, [](const ChessEngine& e) {
             EXPECT_EQ(e.SkillRate, 15);
             EXPECT_FLOAT_EQ(e.NpcAtkCoe(), 1.0f);
             EXPECT_FLOAT_EQ(e.NpcHPCoe(), 1.0f);
             EXPECT_FLOAT_EQ(e.NpcSpdCoe(), 1.0f);
             EXPECT_EQ(e.Helper(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = Build(StageInput(102, proto::SD_Eazy, c.buffs));
        EXPECT_EQ(engine->StageBuffs().size(), c.buffs.size());
        c.check(*engine);
    }

    auto hard = Build(StageInput(102, proto::SD_Hard, {9}));
    // The hard degree starts both factors at 1.5, and modifier 9 takes the attack factor to 1.5 x
    // 0.9 = 1.35. Hit points stay at 1.5 because 9 leaves them alone.
    EXPECT_FLOAT_EQ(hard->NpcAtkCoe(), 1.35f);
    EXPECT_FLOAT_EQ(hard->NpcHPCoe(), 1.5f);
    EXPECT_THROW(Build(StageInput(102, proto::SD_Eazy, {99})), MissingIdError);
    EXPECT_THROW(Build(StageInput(777)), MissingIdError);
}

// From the centre the path goes right, down, left and up in growing runs. On the 7 x 7 board of
// stage 102 that is (3,3), (3,4), (4,4), (4,3), (4,2), (3,2), (2,2), (2,3). The 2 x 2 board of
// stage 104 has no middle cell and starts at (0,0).
TEST_F(BoardSetupTest, TheSweepUnlocksEveryCellOnceInASpiralFromTheCentre) {
    struct Case {
        uint32_t stage;
        int32_t cells;
        std::vector<std::string> first;
    };
    const std::vector<Case> cases = {
        {102, 49, {"UnlockTile [3, 3, 0] @0.05", "UnlockTile [3, 4, 3] @0.05", "UnlockTile [4, 4, 1] @0.05",
                   "UnlockTile [4, 3, 1] @0.05", "UnlockTile [4, 2, 2] @0.05", "UnlockTile [3, 2, 2] @0.05",
                   "UnlockTile [2, 2, 0] @0.05", "UnlockTile [2, 3, 0] @0.05"}},
        {104, 4, {"UnlockTile [0, 0, 0] @0.05", "UnlockTile [0, 1, 3] @0.05", "UnlockTile [1, 1, 1] @0.05",
                  "UnlockTile [1, 0, 1] @0.05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        auto engine = Build(StageInput(c.stage));
        const std::vector<std::string> types = EventTypes(engine->Events);
        const auto init = std::find(types.begin(), types.end(), "GameInit") - types.begin();
        // Without a GameInit event init equals the size of types, so this check fails before the
        // indexing below.
        ASSERT_LT(static_cast<size_t>(init + 2), types.size());
        EXPECT_EQ(types.at(static_cast<size_t>(init) + 1), "UnlockAudio");
        std::set<std::pair<int32_t, int32_t>> seen;
        std::vector<std::string> first;
        // Skips GameInit and UnlockAudio. The loop ends at the first other event, so i - init - 2
        // is the length of one unbroken run of unlocks; for 49 cells i ends at init + 51.
        size_t i = static_cast<size_t>(init) + 2;
        for (; i < engine->Events.size() && engine->Events[i].Type() == BtlEvtType::UnlockTile; ++i) {
            seen.insert({engine->Events[i].GetInt(0), engine->Events[i].GetInt(1)});
            if (first.size() < c.first.size()) {
                first.push_back(EventText(engine->Events[i]));
            }
        }
        EXPECT_EQ(static_cast<int32_t>(i) - init - 2, c.cells);
        // As many distinct cells as unlocks means that no cell was unlocked twice.
        EXPECT_EQ(static_cast<int32_t>(seen.size()), c.cells);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(EventText(engine->Events.at(i)), "None @1");
        // By the end of setup a cell is either empty or held by one character or resource, so the
        // three counts must add up to the size of the board.
        EXPECT_TRUE(engine->GetEmpties().size() + engine->allCharas.size() + engine->allRsrcs.size() ==
                    static_cast<size_t>(c.cells));
        EXPECT_EQ(std::count(types.begin(), types.end(), "UnlockTile"), c.cells);
    }
}

TEST_F(BoardSetupTest, TheFirstOfferWaitsUntilStageThreeOfAStoryRun) {
    ScriptedRandomSource* script = nullptr;
    auto early = Build(StageInput(101), &script);
    const auto createEffect = [](const ChessEngine& e) {
        for (const BattleEvent& event : e.Events) {
            if (event.Type() == BtlEvtType::CreateEffect) {
                return EventText(event);
            }
        }
        return std::string("none");
    };
    // The event is sent even when there is no offer, but then carries no extras, so its text is
    // the bare type name.
    EXPECT_EQ(createEffect(*early), "CreateEffect");
    EXPECT_TRUE(early->effects.empty());
    EXPECT_TRUE(SameRange(script->Log().at(0), 1, 101));  // straight to the first character's rank

    auto third = Build(StageInput(102), &script);
    EXPECT_EQ(third->effects.size(), 3u);
    // The 13 characters are the 12 of the type name plus the blank that EventText puts before what
    // follows it, so an event with nothing attached would not match.
    EXPECT_EQ(createEffect(*third).substr(0, 13), "CreateEffect ");
    EXPECT_TRUE(SameRange(script->Log().at(0), 0, 3));
    EXPECT_TRUE(SameRange(script->Log().at(1), 0, 2));
    EXPECT_TRUE(SameRange(script->Log().at(2), 0, 1));

    proto::GameInput wild = StageInput(1003);
    wild.add_chara_list(110);
    auto wildEngine = Build(wild, &script);
    EXPECT_EQ(wildEngine->effects.size(), 3u);
    // The roster has one character, yet the first draw still runs over three: the size of the
    // offer does not depend on the pool.
    EXPECT_TRUE(SameRange(script->Log().at(0), 0, 3));
}

TEST_F(BoardSetupTest, TheOpeningGivesSixCharactersAndOneResourceEach) {
    for (uint32_t stage : {101u, 102u, 103u, 1003u}) {
        for (uint32_t seed : {1u, 77u, 4000000000u, 123456u}) {
            SCOPED_TRACE(std::to_string(stage) + " seed " + std::to_string(seed));
            proto::GameInput input = StageInput(stage, proto::SD_Eazy, {}, seed);
            if (stage == 1003) {
                for (uint32_t id : {110u, 111u, 112u}) {
                    input.add_chara_list(id);
                }
            }
            // No source is passed, so the draws follow the seed in the input and not a script.
            ChessEngine engine(input, EngineSetup{.Random = nullptr, .Player = record.Link()});
            ASSERT_GE(engine.allCharas.size(), 6u);
            // The opening resources come after the last player character.
            size_t lastChara = 0;
            for (size_t i = 0; i < engine.Events.size(); ++i) {
                const CheBase* source = engine.Events[i].Source();
                if (engine.Events[i].Type() == BtlEvtType::CreateChess && source != nullptr &&
                    source->AsChara() != nullptr) {
                    lastChara = i;
                }
            }
            size_t resources = 0;
            for (size_t i = lastChara; i < engine.Events.size(); ++i) {
                const CheBase* source = engine.Events[i].Source();
                if (engine.Events[i].Type() == BtlEvtType::CreateChess && source != nullptr &&
                    source->AsRsrc() != nullptr) {
                    ++resources;
                }
            }
            EXPECT_EQ(resources, engine.allCharas.size());
            for (CheChara* chara : engine.allCharas) {
                EXPECT_TRUE(engine.CheckChess(chara));
            }
            EXPECT_EQ(EventText(engine.Events.back()), "GameStage [true] @1.5");
        }
    }
}

TEST_F(BoardSetupTest, StoryScenesPlayOnTheEasyDegreeOnly) {
    {
        // With an empty record, scenes 1 and 4 play during setup and end up in readDramas, while 2
        // and 3 wait in allDramas.
        auto engine = Build(StageInput(102));
        EXPECT_EQ(SceneIDs(engine->readDramas), (std::vector<int32_t>{1, 4}));
        EXPECT_EQ(SceneIDs(engine->allDramas), (std::vector<int32_t>{2, 3}));
        EXPECT_GE(record.reads, 1);
        const std::vector<std::string> texts = EventTexts(engine->Events);
        const auto none = std::find(texts.begin(), texts.end(), "None @1");
        ASSERT_NE(none, texts.end());
        // Scene 1 comes right after the pause that ends the sweep, and scene 4 right before the
        // closing GameStage event.
        EXPECT_EQ(*(none + 1), "DramaShow [Drama#1]");
        EXPECT_EQ(texts.at(texts.size() - 2), "DramaShow [Drama#4]");
    }
    {
        record.record.add_stories(9);  // the rival scene: the second story
        auto engine = Build(StageInput(102));
        EXPECT_EQ(SceneIDs(engine->readDramas), (std::vector<int32_t>{8}));
        EXPECT_EQ(SceneIDs(engine->allDramas), (std::vector<int32_t>{2}));
    }
    {
        // Story 9 has to go first, since it leads to a different set of scenes. With 2 and 4 on
        // record, the lists of the first block lose exactly those: 1 plays and 3 waits.
        record.record.clear_stories();
        record.record.add_stories(2);
        record.record.add_stories(4);
        auto engine = Build(StageInput(102));
        EXPECT_EQ(SceneIDs(engine->readDramas), (std::vector<int32_t>{1}));
        EXPECT_EQ(SceneIDs(engine->allDramas), (std::vector<int32_t>{3}));
    }
    {
        // The blocks above have already read the record, so the count starts anew. saves is not
        // reset and therefore also shows that none of the earlier engines asked for a save.
        record.reads = 0;
        auto engine = Build(StageInput(102, proto::SD_Hard));
        EXPECT_TRUE(engine->allDramas.empty());
        EXPECT_TRUE(engine->readDramas.empty());
        EXPECT_EQ(record.reads, 0);
        EXPECT_EQ(record.saves, 0);
    }
}

TEST_F(BoardSetupTest, TheDrawsComeInTheirOrder) {
    ScriptedRandomSource* script = nullptr;
    auto engine = Build(StageInput(102, proto::SD_Eazy, {13}), &script);
    const std::vector<Draw>& log = script->Log();
    ASSERT_GT(log.size(), 21u);
    // The offer, then per opening character its rank, its cell and its speed; two of each
    // pool row cannot merge, so no further draws come between them.
    EXPECT_TRUE(SameRange(log[0], 0, 3));
    EXPECT_TRUE(SameRange(log[1], 0, 2));
    EXPECT_TRUE(SameRange(log[2], 0, 1));
    for (int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // The offer takes entries 0 to 2, and character k takes the three from 3 + 3k: 3 to 5 for
        // the first, 18 to 20 for the sixth. The cell draw runs over the empty cells, which go
        // from 49 down to 44.
        EXPECT_TRUE(SameRange(log[static_cast<size_t>(3 + 3 * k)], 1, 101));
        EXPECT_TRUE(SameRange(log[static_cast<size_t>(4 + 3 * k)], 0, 49 - k));
        EXPECT_TRUE(SameRange(log[static_cast<size_t>(5 + 3 * k)], -10, 11));
    }
    // Six characters need no filling: the first resource's rank draw follows at once.
    EXPECT_TRUE(SameRange(log[21], 1, 101));
    // Six of the 49 cells are taken by now, which leaves 43.
    EXPECT_TRUE(SameRange(log[22], 0, 43));
    // The Helper's speed is the very last draw.
    EXPECT_TRUE(SameRange(log.back(), -10, 11));
    ASSERT_NE(engine->Helper(), nullptr);
}

// Stage 104 has four cells for the six opening characters. Four are placed, the other two and the
// resources find no room, and setup still goes on to its closing event.
TEST_F(BoardSetupTest, ACrowdedBoardEndsTheOpeningInsteadOfLooping) {
    auto engine = Build(StageInput(104));
    EXPECT_EQ(engine->allCharas.size(), 4u);
    EXPECT_TRUE(engine->allRsrcs.empty());
    EXPECT_TRUE(engine->GetEmpties().empty());
    EXPECT_EQ(EventText(engine->Events.back()), "GameStage [true] @1.5");
}

}  // namespace
}  // namespace BoardTest
