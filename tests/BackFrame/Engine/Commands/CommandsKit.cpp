/*
 * Builds an engine from a small stage description, puts pieces, buildings and cards straight into
 * its state, and turns the events it appends into values a test can compare. Build comes first,
 * because the other helpers work on the current engine and its random source. From there a test
 * arranges the board, takes a mark, runs a command and reads the events after the mark. The player
 * record and the save counter live in the fixture and are reached by the engine through callbacks,
 * so they outlast a rebuild.
 */
#include "BackFrame/Engine/Commands/CommandsKit.h"

#include <utility>

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SupplyConfigMgr.h"

namespace CommandsTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

void TestSupply::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    // The common step runs first, so a use is recorded only if that step did not throw.
    BaseSupply::Execute(iTargets);
    uses.push_back(iTargets);
}

// The log is borrowed and may be null; when given, it has to outlive the effect.
TestBldEffect::TestBldEffect(CheBldng* iOwner, ChessEngine* iEngine, std::vector<std::string>* iLog)
    : BaseBldEffect(iOwner, iEngine, iOwner->Cfg().Paras()), log(iLog) {}

// The log entry and the event come before the failure, so a hook that throws still leaves a trace
// of its call. Building 300 in slot 0 called with 1 and 2 writes "300@0:1:2".
void TestBldEffect::Execute(int32_t iRowIdx, int32_t iNewIdx) {
    const std::string id = std::to_string(building->id);
    if (log != nullptr) {
        log->push_back(id + "@" + std::to_string(building->rowIdx) + ":" + std::to_string(iRowIdx) + ":" +
                       std::to_string(iNewIdx));
    }
    if (announce) {
        engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("hook " + id)});
    }
    if (fail) {
        throw EngineError("hook " + id + " failed");
    }
}

CommandsFixture::CommandsFixture() {
    // The root has to be set before the tables are loaded, or InitAll would not read the fixture
    // data.
    env.UseResourceRoot(TestSupport::FixturePath("engine/commands"));
    Velmont::ConfigTables::InitAll();
}

ChessEngine& CommandsFixture::Build(int32_t iStageID, const StageInput& iInput) {
    proto::GameInput input;
    input.set_rand_seed(iInput.seed);
    input.set_stage_id(static_cast<uint32_t>(iStageID));
    input.set_stage_degree(iInput.degree);
    for (uint32_t id : iInput.stageBuffs) {
        input.add_stage_buffs(id);
    }
    for (uint32_t id : iInput.charaList) {
        input.add_chara_list(id);
    }
    for (uint32_t id : iInput.buildingList) {
        input.add_building_list(id);
    }
    auto source = std::make_unique<EngineTest::ScriptedRandomSource>(EngineTest::ScriptedRandomSource::Mode::Fallback,
                                                                     static_cast<int32_t>(iInput.seed));
    // The plain pointer is taken before ownership moves into the setup, so tests can still script
    // draws and count them.
    random = source.get();
    EngineSetup setup;
    setup.Random = std::move(source);
    // Neither the record nor the save counter is reset here. A test that plays the same stage
    // twice has to clear the record itself.
    setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [this] { ++saves; }};
    // Replaces the previous engine, so pieces, stores and marks taken from it must not be used any
    // more.
    engine = std::make_unique<ChessEngine>(input, std::move(setup));
    return *engine;
}

void CommandsFixture::ClearBoard() {
    for (auto& row : engine->chessBoard) {
        for (ChessTile& tile : row) {
            // Each tile is checked when the loop reaches it, so one that an earlier removal has
            // emptied is passed over.
            if (tile.Chess != nullptr) {
                engine->RemoveChess(tile.Chess);
            }
        }
    }
    // Checks that the piece lists were emptied along with the tiles. A failed assertion leaves
    // only this function; the calling test goes on.
    ASSERT_TRUE(engine->allCharas.empty());
    ASSERT_TRUE(engine->allRsrcs.empty());
}

CheChara* CommandsFixture::PutChara(int32_t iCharaID, int32_t iRow, int32_t iCol) {
    const CharaConfig& cfg = CharaConfigMgr::Instance().Get(iCharaID);
    CheChara* chara = engine->NewPiece<CheChara>(cfg, iRow, iCol, 1.0, 0, 0, 0, engine.get());
    engine->AddChess(chara, false, true);
    return chara;
}

CheRsrc* CommandsFixture::PutRsrc(int32_t iRsrcID, int32_t iRow, int32_t iCol) {
    const ResourceConfig& cfg = ResourceConfigMgr::Instance().Get(iRsrcID);
    CheRsrc* resource = engine->NewPiece<CheRsrc>(cfg, iRow, iCol, engine.get());
    engine->AddChess(resource, false, true);
    return resource;
}

TestBldEffect* CommandsFixture::PutBuilding(int32_t iBuildingID, int32_t iRow, std::vector<std::string>* iLog) {
    const BuildingConfig& cfg = BuildingConfigMgr::Instance().Get(iBuildingID);
    CheBldng* building = engine->NewPiece<CheBldng>(cfg, iRow, BuildingSlotColumn, engine.get());
    TestBldEffect* effect = engine->NewEffect<TestBldEffect>(building, engine.get(), iLog);
    // The effect is built from its building, so the piece has to exist first and gets the effect
    // afterwards.
    building->effect = effect;
    // The slot is written directly, with no build command and no payment, and whatever pointer
    // stood there is replaced. A row outside the group makes at() throw.
    engine->bldCheGrp.at(static_cast<size_t>(iRow)) = building;
    return effect;
}

TestSupply* CommandsFixture::AddSupply(int32_t iSupplyID) {
    TestSupply* card = engine->NewEffect<TestSupply>(SupplyConfigMgr::Instance().Get(iSupplyID), engine.get());
    // The card goes straight into the engine's list, so calling this twice with one id adds two
    // cards.
    engine->supplyEffects.push_back(card);
    return card;
}

std::vector<const BattleEvent*> CommandsFixture::Since(size_t iMark) const {
    // A mark is the length of the event list when it was taken, so it fits only the engine it came
    // from.
    return EngineTest::EventsSince(engine->Events, iMark);
}

std::vector<BtlEvtType> CommandsFixture::TypesSince(size_t iMark) const {
    return EngineTest::TypesSince(engine->Events, iMark);
}

std::vector<std::string> CommandsFixture::LinesSince(size_t iMark) const {
    return EngineTest::LinesSince(engine->Events, iMark, Line);
}

const BattleEvent& CommandsFixture::First(size_t iMark, BtlEvtType iType) const {
    return EngineTest::FirstSince(engine->Events, iMark, iType);
}

size_t CommandsFixture::CountSince(size_t iMark, BtlEvtType iType) const {
    return EngineTest::CountSince(engine->Events, iMark, iType);
}

std::string Line(const BattleEvent& iEvent) {
    // The delay shows at most two decimals without trailing zeros, so 0.1f reads "0.1" and zero
    // reads "0".
    return BtlEvtTypeName(iEvent.Type()) + " " + FormatNumber(static_cast<double>(iEvent.Delay()), "0.##") + " " +
           iEvent.ExtrasText();
}

}  // namespace CommandsTest
