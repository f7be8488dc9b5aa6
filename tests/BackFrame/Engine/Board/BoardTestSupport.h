#pragma once

// Shared pieces of the board engine tests: the fixture tables, a bare engine with an open
// board, chess-engine positions built by hand, and a readable form of events.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Support/TestEnv.h"
#include "shared.pb.h"

namespace BoardTest {

using Velmont::ChessGame::BaseEngine;
using Velmont::ChessGame::ChessEngine;
using EngineTest::ScriptedRandomSource;

// The thirteen tables of tests/fixtures/engine/board, for the lifetime of one test.
class BoardTables {
public:
    BoardTables();

private:
    TestSupport::ScopedDataEnv env_;
};

// A player record owned by the test; counts the saves an engine asks for and the times it
// reads the record.
struct TestRecord {
    proto::UserData record;
    int saves = 0;
    int reads = 0;
    Velmont::ChessGame::PlayerRecordLink Link();
};

// An engine of none of the three kinds: every operation is the base version. Its board of
// iRows x iCols cells is unlocked; the battle engine exists, as in every engine.
class TestEngine final : public BaseEngine {
public:
    TestEngine(int32_t iRows, int32_t iCols, std::unique_ptr<Velmont::ChessGame::RandomSource> iRandom,
               int32_t iStageID = 100, Velmont::ChessGame::EngineKind iKind = Velmont::ChessGame::EngineKind::Base);
};

// A strict script installed as the engine's draw source; the pointer stays valid while the
// engine lives.
ScriptedRandomSource* InstallScript(BaseEngine& ioEngine,
                                    ScriptedRandomSource::Mode iMode = ScriptedRandomSource::Mode::Strict);

proto::GameInput StageInput(uint32_t iStageID, proto::StageDegree iDegree = proto::SD_Eazy,
                            std::vector<uint32_t> iStageBuffs = {}, uint32_t iSeed = 12345);

// A story or wild engine built with a seeded fallback source, so that tests can script only
// the draws they look at.
std::unique_ptr<ChessEngine> MakeChessEngine(const proto::GameInput& iInput, TestRecord& ioRecord,
                                             std::unique_ptr<Velmont::ChessGame::RandomSource> iRandom = nullptr);

// Takes every piece off the board (enemies off their cells stay in their list) and forgets
// the events; the step counter is set high so that no move starts a battle.
void ClearBoard(ChessEngine& ioEngine);

// Places a new piece of the row on the cell, on the player's side, without a merge check.
// The character's speed draw comes from the engine's current source.
Velmont::ChessGame::CheChara* PutChara(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol);
Velmont::ChessGame::CheRsrc* PutRsrc(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol);

// A building of the row in the slot of iRow, with an effect that calls iHook on every
// hook; the test decides what the hook does.
struct HookCall {
    int32_t row;
    int32_t newIdx;
};
class TestBldEffect final : public Velmont::ChessGame::BaseBldEffect {
public:
    TestBldEffect(Velmont::ChessGame::CheBldng* iOwner, ChessEngine* iEngine, std::vector<int32_t> iParas);
    std::function<void(int32_t, int32_t)> OnExecute;
    std::vector<HookCall> calls;
    void Execute(int32_t iRowIdx, int32_t iNewIdx) override;
};
TestBldEffect* PutBuilding(ChessEngine& ioEngine, int32_t iID, int32_t iSlotRow);

// "Type" plus, where there is one, the source as "#id@(row,col)", the extras and a delay
// other than 0.
std::string EventText(const Velmont::BattleEvent& iEvent);
std::vector<std::string> EventTexts(const std::deque<Velmont::BattleEvent>& iEvents, size_t iFrom = 0);
std::vector<std::string> EventTypes(const std::deque<Velmont::BattleEvent>& iEvents, size_t iFrom = 0);

inline constexpr auto& Move = EngineTest::MoveCommand;

}  // namespace BoardTest
