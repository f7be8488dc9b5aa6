// A role-playing stage played by commands to its fight and result: what the fight clears
// and places, the experience, the saved rest-step bonus and scenes, the live record, the
// second chance, and the same game from the same input.

#include <gtest/gtest.h>

#include <algorithm>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Engine/RPG/RpgKit.h"
#include "Config/DramaConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"

namespace RpgTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Each test puts the avatar's stats into the record, builds the stage, drives it to the fight by
// moves or by GoBattle, then reads the event log and the record. The stats come before Build
// because the stage takes its starting values from the record; Build starts a new event log, while
// the record and its save count carry over from one attempt to the next.
class RpgResultTest : public RpgFixture {
protected:
    // Stats that win the fight. Only these three fields are written, so a rest-step bonus already
    // in the record survives the call.
    void Strong() {
        proto::RPGData& data = *record.record.mutable_rpg_data();
        data.set_atk(1000000);
        data.set_hp(100000000);
        data.set_spd(5000);
    }
    // The lowest whole stats above zero, which lose the fight.
    void Weak() {
        proto::RPGData& data = *record.record.mutable_rpg_data();
        data.set_atk(1);
        data.set_hp(1);
        data.set_spd(1);
    }
    // Makes iCount legal moves; each must be made.
    void Play(int32_t iCount) {
        // The move is looked up anew in each pass because the move before it has changed the
        // board. A failed ASSERT returns from Play only, so the calling test still runs on.
        for (int32_t i = 0; i < iCount; ++i) {
            const std::optional<proto::ChessInput> move = AnyMove(*engine);
            ASSERT_TRUE(move.has_value());
            ASSERT_TRUE(engine->MoveChess(*move)) << "move " << i;
        }
    }
    // Searches the whole log from its first event, not from a mark, so a size or equality check on
    // the result also proves that no further event of that type exists.
    std::vector<std::string> LinesOf(BtlEvtType iType) const {
        std::vector<std::string> lines;
        for (const BattleEvent* event : Since(0)) {
            if (event->Type() == iType) {
                lines.push_back(Line(*event));
            }
        }
        return lines;
    }
};

TEST_F(RpgResultTest, AnEarlyFightWonPaysForTheStepsLeftAndForTheStage) {
    Strong();
    Build(RpgStart{.stageID = 10004});  // n = 5
    Play(3);
    ASSERT_EQ(engine->RestStep(), 7);
    const size_t mark = Mark();
    // Called with 7 of the 10 steps unused, which is what earns the first of the two experience
    // events.
    engine->GoBattle();
    EXPECT_EQ(engine->restStepRecord, 7);
    EXPECT_EQ(LinesOf(BtlEvtType::VictoryExp), (std::vector<std::string>{"VictoryExp [35u]", "VictoryExp [500u] @1"}));

    // The end of the fight: the steps-left experience, the stage's, the won scene, the result.
    std::vector<std::string> tail;
    const std::vector<const BattleEvent*> events = Since(mark);
    auto it = std::find_if(events.begin(), events.end(),
                           [](const BattleEvent* e) { return e->Type() == BtlEvtType::VictoryExp; });
    ASSERT_NE(it, events.end());
    ASSERT_GE(it - events.begin(), 1);
    // Starts one event before the first VictoryExp so that the pause ahead of it is compared too;
    // the ASSERT above guarantees that this event exists.
    for (auto at = it - 1; at != events.end(); ++at) {
        tail.push_back(Line(**at));
    }
    // With n = 5 the 7 steps left pay 7 * 5 = 35 and the stage pays 5 * 100 = 500.
    EXPECT_EQ(tail, (std::vector<std::string>{"None [1f] @1", "VictoryExp [35u]", "VictoryExp [500u] @1",
                                              "DramaShow [Drama#1001]", "GameResult [true, 10004]", "BattleData"}));
    // A won scene is shown after the scenes are recorded: it is never saved.
    EXPECT_EQ(record.record.stories_size(), 0);
    // The bonus was already 0 and no scene was recorded, so the win leaves nothing to save.
    EXPECT_EQ(record.saves, 0);
    EXPECT_EQ(record.record.rpg_data().comfort_step(), 0u);
    EXPECT_EQ(engine->allCharas, (std::vector<CheChara*>{engine->Avatar()}));
    EXPECT_TRUE(engine->nextRound.empty());
}

TEST_F(RpgResultTest, TheFightClearsTheBoardAndOnlyTheAvatarMeetsTheGroup) {
    Strong();
    Build();
    // Copied before the fight, which empties nextRound. The pointers are still read afterwards for
    // attack and health, so the enemies must outlive their place in that list.
    const std::vector<CheChara*> group = engine->nextRound;
    // One step left makes the single move below reach 0 and start the fight by itself, without
    // GoBattle.
    engine->restStep = 1;
    const size_t mark = Mark();
    Play(1);
    const std::vector<const BattleEvent*> events = Since(mark);
    auto at = std::find_if(events.begin(), events.end(), [](const BattleEvent* e) {
        return e->Type() == BtlEvtType::StepRefresh && e->ExtrasText() == "[0]";
    });
    ASSERT_NE(at, events.end());
    // Every piece on the board is removed, the characters first, then the resources.
    bool resources = false;
    size_t removed = 0;
    // Steps past the StepRefresh first, then counts the unbroken run of removals; it stops at the
    // first event of another type, which must be the pause.
    for (++at; at != events.end() && (*at)->Type() == BtlEvtType::RemoveChess; ++at, ++removed) {
        ASSERT_NE((*at)->Source(), nullptr);
        if ((*at)->Source()->AsRsrc() != nullptr) {
            resources = true;
        } else {
            EXPECT_FALSE(resources) << "a character removed after a resource";
        }
    }
    EXPECT_GE(removed, 20u);
    EXPECT_TRUE(resources);
    ASSERT_NE(at, events.end());
    EXPECT_EQ(Line(**at), "None @1");
    ++at;
    EXPECT_EQ((*at)->Source(), engine->Avatar());
    EXPECT_EQ((*at)->Type(), BtlEvtType::CreateChess);
    EXPECT_EQ((*at)->ExtrasText(), "[true, 1000000, 100000000]");
    // The enemies must appear in the order they had while waiting. MaxHP is compared because the
    // fight is already over when these values are read.
    for (CheChara* enemy : group) {
        ++at;
        ASSERT_NE(at, events.end());
        EXPECT_EQ((*at)->Source(), enemy);
        EXPECT_EQ((*at)->Delay(), 0.5f);
        EXPECT_EQ((*at)->ExtrasText(),
                  "[false, " + std::to_string(enemy->Atk()) + ", " + std::to_string(enemy->MaxHP()) + "]");
    }
    ++at;
    ASSERT_NE(at, events.end());
    EXPECT_EQ((*at)->Type(), BtlEvtType::None);  // the battle begins
    EXPECT_TRUE(engine->allRsrcs.empty());
    for (const auto& row : engine->chessBoard) {
        for (const ChessTile& tile : row) {
            EXPECT_TRUE(tile.Chess == nullptr || tile.Chess == engine->Avatar());
        }
    }
    // Steps that ran out pay no steps-left experience.
    EXPECT_EQ(LinesOf(BtlEvtType::VictoryExp), (std::vector<std::string>{"VictoryExp [100u] @1"}));
}

TEST_F(RpgResultTest, ALostFightGrowsTheRestStepBonusThatTheNextAttemptGets) {
    Weak();
    // A bonus of 20 on top of the stage's 10 steps gives 30. The loss raises the bonus by 10 to
    // 30, so the next attempt starts with 40.
    record.record.mutable_rpg_data()->set_comfort_step(20);
    Build();
    EXPECT_EQ(engine->RestStep(), 30);
    engine->GoBattle();
    EXPECT_EQ(record.record.rpg_data().comfort_step(), 30u);
    EXPECT_EQ(record.saves, 1);
    // The fight was lost with all 30 steps unused: steps left pay only after a win.
    EXPECT_TRUE(LinesOf(BtlEvtType::VictoryExp).empty());
    ASSERT_GE(engine->Events.size(), 3u);
    EXPECT_EQ(Line(engine->Events[engine->Events.size() - 3]), "None @1");
    EXPECT_EQ(Line(engine->Events[engine->Events.size() - 2]), "GameResult [false, 10000]");
    EXPECT_TRUE(engine->allCharas.empty());

    // The next attempt starts with the bonus; a win then resets it and saves.
    Strong();
    Build();
    EXPECT_EQ(engine->RestStep(), 40);
    EXPECT_EQ(First(0, BtlEvtType::StepRefresh).ExtrasText(), "[40]");
    engine->GoBattle();
    EXPECT_EQ(record.record.rpg_data().comfort_step(), 0u);
    // The count runs on from the lost attempt: one save for the raised bonus, one for its reset.
    EXPECT_EQ(record.saves, 2);
    EXPECT_EQ(LinesOf(BtlEvtType::GameResult), (std::vector<std::string>{"GameResult [true, 10000]"}));
}

TEST_F(RpgResultTest, TheStepsRunOutByMovesAndAStageFightsOnce) {
    Strong();
    Build();
    // Nine of the ten steps leave one, so the fight must not have started yet; the tenth move
    // starts it.
    Play(9);
    EXPECT_FALSE(engine->fightStarted);
    Play(1);
    EXPECT_TRUE(engine->fightStarted);
    EXPECT_EQ(LinesOf(BtlEvtType::GameResult).size(), 1u);

    // After the result nothing starts a second fight.
    const size_t mark = Mark();
    engine->GoBattle();
    EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"StepRefresh [0] @0.1"}));
    // A second fight would place the avatar again, so it must be listed exactly once.
    EXPECT_EQ(std::count(engine->allCharas.begin(), engine->allCharas.end(), engine->Avatar()), 1);
}

TEST_F(RpgResultTest, TheEngineWritesToTheRecordTheLinkGivesAtTheTime) {
    Weak();
    Build();
    // The game state may replace its record while the stage runs (a reset of the save);
    // the fight's result goes to the record in place then.
    proto::UserData replaced = record.record;
    replaced.mutable_rpg_data()->set_comfort_step(50);
    record.current = &replaced;
    // Emptied after the copy was taken, so anything written through the old record would show up
    // as rpg_data there. The bonus of 50 grows to 60 in the replacement alone.
    record.record.Clear();
    engine->GoBattle();
    EXPECT_EQ(replaced.rpg_data().comfort_step(), 60u);
    EXPECT_FALSE(record.record.has_rpg_data());
}

TEST_F(RpgResultTest, ScenesShownBeforeTheEndAreSaved) {
    Strong();
    Build();
    engine->readDramas.push_back(&DramaConfigMgr::Instance().Get(1002));
    engine->GoBattle();
    EXPECT_EQ(std::vector<uint32_t>(record.record.stories().begin(), record.record.stories().end()),
              (std::vector<uint32_t>{1002}));
    // There is no bonus to reset here, so the recorded scene alone causes the save.
    EXPECT_EQ(record.saves, 1);
}

TEST_F(RpgResultTest, TheSecondChanceBringsANewGroupAndGold) {
    Build();
    const std::vector<CheChara*> old = engine->nextRound;
    engine->rsrcGold = 5;
    const size_t mark = Mark();
    engine->RecallGame();
    EXPECT_EQ(engine->nextRound.size(), static_cast<size_t>(engine->EnemyCount()));
    for (CheChara* enemy : old) {
        // Compares identity, not class: a new enemy of the same kind as an old one is fine, the
        // same object is not.
        EXPECT_EQ(std::find(engine->nextRound.begin(), engine->nextRound.end(), enemy), engine->nextRound.end());
    }
    const std::vector<std::string> lines = LinesSince(mark);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "EnemyInfo [10]");
    // The 5 gold held plus the 150 granted make 155.
    EXPECT_EQ(lines[lines.size() - 3], "GoldRefresh [155, 150] @0.1");
    EXPECT_EQ(lines[lines.size() - 2], "None @0.5");
    EXPECT_EQ(lines[lines.size() - 1], "GameStage [true] @1.5");
}

TEST_F(RpgResultTest, TheSameInputAndCommandsGiveTheSameGame) {
    const auto playOnce = [&](uint32_t iSeed) {
        // The record is brought back to the same start for each run, since an earlier run's bonus
        // would change the number of steps.
        record.record.Clear();
        record.current = &record.record;
        record.saves = 0;
        *record.record.mutable_rpg_data() = NewPlayerRpgData();
        Build(RpgStart{.stageID = 10004, .seed = iSeed});
        Play(4);
        // SelectEffect ignores a purchase that the gold does not cover, and the first one costs 5.
        engine->SetRsrcGold(50);
        const std::vector<const RPGCmnCfg*> offer = LastOffer(engine->Events);
        if (!offer.empty()) {
            const int32_t id = offer.front()->ID();
            const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
            // Effects and skills share ids, 2 for example, so the id alone does not tell them
            // apart; the offered row is an effect only if it is the very row the effect table
            // holds. Contains comes first so that Get is asked only for an id that exists.
            const bool isEffect =
                effects.Contains(id) && static_cast<const RPGCmnCfg*>(&effects.Get(id)) == offer.front();
            engine->SelectEffect(Choice(static_cast<uint32_t>(id), isEffect));
        }
        engine->GoBattle();
        return std::make_pair(Lines(engine->Events), record.record.SerializeAsString());
    };
    const auto first = playOnce(11);
    const auto second = playOnce(11);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Another seed must change the events; otherwise the equalities above would also hold for an
    // engine that ignores its seed.
    EXPECT_NE(playOnce(12).first, first.first);
    // Keeps the comparison from passing on two empty or very short logs.
    EXPECT_GT(first.first.size(), 200u);
}

}  // namespace
}  // namespace RpgTest
