/*
 * Builds the engines and positions that board tests start from, and turns events into text they
 * can compare. The tables must be loaded before an engine is built, because its constructor looks
 * up rows and plays the whole opening. A test that wants its own position then clears the board,
 * installs a script for the draws to come and puts pieces and buildings in place by hand. The
 * pieces belong to the engine, and the returned pointers are for looking at them.
 */
#include "BackFrame/Engine/Board/BoardTestSupport.h"

#include <sstream>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfigMgr.h"

namespace BoardTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

BoardTables::BoardTables() {
    // The root has to be set first, because InitAll reads the tables from it.
    env_.UseResourceRoot(TestSupport::FixturePath("engine/board"));
    ConfigTables::InitAll();
}

// Both callbacks hold this, so the record must stay in place and outlive the engine. The data is
// handed out by reference: what the engine writes to it lands in the test's record.
PlayerRecordLink TestRecord::Link() {
    return PlayerRecordLink{[this]() -> proto::UserData& {
                                ++reads;
                                return record;
                            },
                            [this] { ++saves; }};
}

TestEngine::TestEngine(int32_t iRows, int32_t iCols, std::unique_ptr<RandomSource> iRandom, int32_t iStageID,
                       EngineKind iKind)
    : BaseEngine(iKind, StageInput(static_cast<uint32_t>(iStageID)),
                 EngineSetup{.Random = std::move(iRandom), .Player = PlayerRecordLink{}}) {
    EngineTest::OpenBoard(*this, iRows, iCols);
}

// The script replaces the source the engine was built with, so it governs the draws from here on
// and not those of the constructor.
ScriptedRandomSource* InstallScript(BaseEngine& ioEngine, ScriptedRandomSource::Mode iMode) {
    auto script = std::make_unique<ScriptedRandomSource>(iMode);
    ScriptedRandomSource* raw = script.get();
    ioEngine.gameRandom = std::move(script);
    return raw;
}

proto::GameInput StageInput(uint32_t iStageID, proto::StageDegree iDegree, std::vector<uint32_t> iStageBuffs,
                            uint32_t iSeed) {
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    input.set_stage_id(iStageID);
    input.set_stage_degree(iDegree);
    for (uint32_t id : iStageBuffs) {
        input.add_stage_buffs(id);
    }
    return input;
}

std::unique_ptr<ChessEngine> MakeChessEngine(const proto::GameInput& iInput, TestRecord& ioRecord,
                                             std::unique_ptr<RandomSource> iRandom) {
    if (!iRandom) {
        iRandom = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, 7);
    }
    return std::make_unique<ChessEngine>(iInput, EngineSetup{.Random = std::move(iRandom), .Player = ioRecord.Link()});
}

void ClearBoard(ChessEngine& ioEngine) {
    for (auto& row : ioEngine.chessBoard) {
        for (ChessTile& tile : row) {
            ioEngine.RemoveChess(tile.Chess);
        }
    }
    ioEngine.restStep = 1000;
    // Comes after the removals, so that events they add are dropped as well.
    ioEngine.Events.clear();
}

CheChara* PutChara(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol) {
    CheChara* chara =
        ioEngine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(iID), iRow, iCol, 1.0, 0, 0, 0, &ioEngine);
    ioEngine.AddChess(chara, false, true);
    return chara;
}

CheRsrc* PutRsrc(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol) {
    CheRsrc* rsrc = ioEngine.NewPiece<CheRsrc>(ResourceConfigMgr::Instance().Get(iID), iRow, iCol, &ioEngine);
    ioEngine.AddChess(rsrc, false, true);
    return rsrc;
}

TestBldEffect::TestBldEffect(CheBldng* iOwner, ChessEngine* iEngine, std::vector<int32_t> iParas)
    : BaseBldEffect(iOwner, iEngine, std::move(iParas)) {}

// The call is stored before the hook runs, so a hook can find itself in calls. With no hook set,
// the call is just recorded.
void TestBldEffect::Execute(int32_t iRowIdx, int32_t iNewIdx) {
    calls.push_back({iRowIdx, iNewIdx});
    if (OnExecute) {
        OnExecute(iRowIdx, iNewIdx);
    }
}

// The building goes straight into its slot and not through AddChess. It is made before its effect
// because the effect takes its owner, and the link back is set by hand afterwards. A slot row
// outside bldCheGrp throws from at().
TestBldEffect* PutBuilding(ChessEngine& ioEngine, int32_t iID, int32_t iSlotRow) {
    const BuildingConfig& cfg = BuildingConfigMgr::Instance().Get(iID);
    CheBldng* building = ioEngine.NewPiece<CheBldng>(cfg, iSlotRow, BuildingSlotColumn, &ioEngine);
    TestBldEffect* effect = ioEngine.NewEffect<TestBldEffect>(building, &ioEngine, cfg.Paras());
    building->effect = effect;
    ioEngine.bldCheGrp.at(static_cast<size_t>(iSlotRow)) = building;
    return effect;
}

// The cell is read from the piece when the text is made, so a piece that moved after its event
// shows its later cell. An event with extras and a delay but no source reads like UnlockTile [3,
// 3, 0] @0.05.
std::string EventText(const BattleEvent& iEvent) {
    std::ostringstream text;
    text << BtlEvtTypeName(iEvent.Type());
    if (const CheBase* source = iEvent.Source()) {
        text << " #" << source->id << "@(" << source->rowIdx << "," << source->colIdx << ")";
    }
    if (const CheBase* target = iEvent.Target()) {
        text << " ->#" << target->id;
    }
    if (iEvent.ExtraCount() > 0) {
        text << " " << iEvent.ExtrasText();
    }
    if (iEvent.Delay() != 0.0f) {
        text << " @" << iEvent.Delay();
    }
    return text.str();
}

std::vector<std::string> EventTexts(const std::deque<BattleEvent>& iEvents, size_t iFrom) {
    std::vector<std::string> texts;
    for (size_t i = iFrom; i < iEvents.size(); ++i) {
        texts.push_back(EventText(iEvents[i]));
    }
    return texts;
}

// With iFrom at 0 an index here is also the index of the event in the queue; a larger iFrom shifts
// it.
std::vector<std::string> EventTypes(const std::deque<BattleEvent>& iEvents, size_t iFrom) {
    std::vector<std::string> types;
    for (size_t i = iFrom; i < iEvents.size(); ++i) {
        types.push_back(BtlEvtTypeName(iEvents[i].Type()));
    }
    return types;
}

}  // namespace BoardTest
