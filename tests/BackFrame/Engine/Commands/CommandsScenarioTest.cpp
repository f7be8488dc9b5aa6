// The two-wave story stage played from a fixed seed: builds, a supply, an effect and early
// fights to a win; and a lost first wave called back. The continuations after each battle,
// the recall and the saved scenes are compared with golden values.

#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Engine/Commands/CommandsKit.h"
#include "Config/BuffConfig.h"

namespace CommandsTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using ::testing::ElementsAre;

class CommandsScenarioTest : public CommandsFixture {
protected:
    StageInput Input() const {
        StageInput input;
        input.seed = 2024;
        input.stageBuffs = {5, 6, 7};  // 50 gold, 30 wood, 20 iron
        return input;
    }

    // Two builds on one slot (the second ranks it up), one supply use and one effect bought
    // from the current offer.
    void PlayTheBoardPhase() {
        engine->ExecuteBuild(BuildCommand(300, 0));
        engine->ExecuteBuild(BuildCommand(300, 0));
        AddSupply(7);
        engine->ExecuteSupply(SupplyCommand(7, {{0, 0}}));
        const BattleEvent* offer = nullptr;
        for (const BattleEvent& event : engine->Events) {
            if (event.Type() == BtlEvtType::CreateEffect) {
                offer = &event;
            }
        }
        ASSERT_NE(offer, nullptr);
        // A counter effect, so that the battles do not depend on class buffs.
        for (const BuffConfig* row : offer->Get<std::vector<const BuffConfig*>>(0)) {
            if (row->ID() != 305) {
                engine->SelectEffect(EffectCommand(static_cast<uint32_t>(row->ID())));
                break;
            }
        }
    }

    // The event types a battle's hand-back appended: after the battle's closing pause
    // (None [1.0f]) and before BattleData.
    std::vector<std::string> Continuation(size_t iMark) const {
        const std::vector<const BattleEvent*> events = Since(iMark);
        size_t start = events.size();
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i]->Type() == BtlEvtType::None && events[i]->ExtraCount() == 1 && events[i]->Delay() == 1.0f) {
                start = i + 1;
            }
        }
        std::vector<std::string> types;
        for (size_t i = start; i < events.size() && events[i]->Type() != BtlEvtType::BattleData; ++i) {
            types.push_back(BtlEvtTypeName(events[i]->Type()));
        }
        return types;
    }
};

TEST_F(CommandsScenarioTest, TwoWavesWonAfterBuildsASupplyAndAnEffect) {
    Build(105, Input());
    EXPECT_EQ(engine->RsrcWood(), 30);
    PlayTheBoardPhase();
    EXPECT_EQ(engine->RsrcWood(), 0);
    EXPECT_EQ(engine->BldCheGrp()[0]->rank, 2);
    EXPECT_EQ(engine->RsrcGold(), 45);
    EXPECT_EQ(engine->RsrcIron(), 18);
    ASSERT_EQ(engine->effectSelected.size(), 1u);

    size_t mark = Mark();
    engine->GoBattle();
    EXPECT_EQ(Since(mark).back()->Type(), BtlEvtType::BattleData);
    EXPECT_THAT(Continuation(mark),
                ElementsAre("VictoryExp", "Achieve_Step", "WaveRefresh", "DramaShow", "None", "StepRefresh", "EnemyInfo",
                            "EnemyInfo", "EnemyInfo", "EnemyInfo", "EnemyPosition", "None", "GameStage"));
    EXPECT_EQ(Line(First(mark, BtlEvtType::VictoryExp)), "VictoryExp 0 [15u]");
    EXPECT_THAT(record.stories(), ElementsAre(30u));

    mark = Mark();
    engine->GoBattle();
    EXPECT_THAT(Continuation(mark),
                ElementsAre("VictoryExp", "Achieve_Step", "WaveRefresh", "VictoryExp", "GameResult"));
    EXPECT_EQ(Line(*Since(mark)[Since(mark).size() - 2]), "GameResult 0 [true, 105, StageDegree(0)]");
    EXPECT_THAT(record.stories(), ElementsAre(30u, 30u, 31u));
    EXPECT_EQ(saves, 2);
}

TEST_F(CommandsScenarioTest, ALostWaveIsCalledBackWithItsStepsRecordKept) {
    Build(105, Input());
    PlayTheBoardPhase();
    // Every character of the player falls before the battle: the wave cannot be beaten.
    const std::vector<CheChara*> side = engine->allCharas;
    for (CheChara* chara : side) {
        engine->RemoveChess(chara);
    }
    size_t mark = Mark();
    engine->GoBattle();
    EXPECT_THAT(Continuation(mark), ElementsAre("None", "DramaShow", "GameResult"));
    EXPECT_EQ(Line(*Since(mark)[Since(mark).size() - 2]), "GameResult 0 [false, 105, StageDegree(0)]");
    EXPECT_EQ(engine->restStepRecord, 3);
    EXPECT_THAT(record.stories(), ElementsAre(30u));

    mark = Mark();
    engine->RecallGame();
    std::vector<std::string> types;
    for (BtlEvtType type : TypesSince(mark)) {
        types.push_back(BtlEvtTypeName(type));
    }
    EXPECT_THAT(types, ElementsAre("GoldRefresh", "RemoveChess", "RemoveChess", "RemoveChess", "StepRefresh",
                                   "EnemyInfo", "EnemyInfo", "EnemyInfo", "EnemyInfo", "EnemyPosition", "None",
                                   "GameStage"));
    EXPECT_EQ(engine->RsrcGold(), 195);
    EXPECT_EQ(engine->RestStep(), 3);
    EXPECT_EQ(engine->lastEnemy, 1);
}

TEST_F(CommandsScenarioTest, TheSameInputAndCommandsGiveTheSameEvents) {
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        record.Clear();
        Build(105, Input());
        PlayTheBoardPhase();
        engine->GoBattle();
        engine->GoBattle();
        runs.push_back(LinesSince(0));
    }
    EXPECT_GT(runs[0].size(), 100u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace CommandsTest
