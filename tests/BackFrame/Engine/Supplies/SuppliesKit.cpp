/*
 * Sets up a repeatable engine over the fixture tables and turns what it logs into text that tests
 * can compare. The constructor loads the tables, and Build must run before the other fixture
 * methods, since they work through the engine and draw source it creates. Tests then place pieces,
 * take a mark, act, and read back the events or draws appended after that mark.
 */
#include "BackFrame/Engine/Supplies/SuppliesKit.h"

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SupplyConfig.h"

namespace SuppliesTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

SuppliesFixture::SuppliesFixture() {
    // The root has to be switched before InitAll, so that the tables load from the fixture folder.
    env.UseResourceRoot(TestSupport::FixturePath("engine/supplies"));
    Velmont::ConfigTables::InitAll();
}

ChessEngine& SuppliesFixture::Build(int32_t iStageID, std::vector<uint32_t> iBuildings) {
    proto::GameInput input;
    input.set_rand_seed(11);
    input.set_stage_id(static_cast<uint32_t>(iStageID));
    input.set_stage_degree(proto::SD_Eazy);
    for (uint32_t id : iBuildings) {
        input.add_building_list(id);
    }
    // A wild stage's pool comes with the input.
    if (iStageID >= 1000) {
        input.add_chara_list(110);
        input.add_chara_list(111);
    }
    auto source =
        std::make_unique<EngineTest::ScriptedRandomSource>(EngineTest::ScriptedRandomSource::Mode::Fallback, 11);
    // The raw pointer is taken before the move empties source. The source belongs to the setup
    // from then on, so each Build replaces the pointer along with the engine.
    random = source.get();
    EngineSetup setup;
    setup.Random = std::move(source);
    // Both callbacks reach into this fixture, so record and saves carry over from one Build to the
    // next.
    setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [this] { ++saves; }};
    engine = std::make_unique<ChessEngine>(input, std::move(setup));
    for (auto& row : engine->chessBoard) {
        for (ChessTile& tile : row) {
            if (tile.Chess != nullptr) {
                engine->RemoveChess(tile.Chess);
            }
        }
    }
    // Set after the board is cleared, so the starting stocks and steps hold whatever the stage
    // set-up or the removals did to them.
    engine->rsrcGold = 100;
    engine->rsrcWood = 100;
    engine->rsrcIron = 100;
    engine->restStep = 20;
    return *engine;
}

CheChara* SuppliesFixture::PutChara(int32_t iCharaID, int32_t iRow, int32_t iCol, bool iPlayer) {
    const CharaConfig& cfg = CharaConfigMgr::Instance().Get(iCharaID);
    CheChara* chara = engine->NewPiece<CheChara>(cfg, iRow, iCol, 1.0, 0, 0, 0, engine.get());
    engine->AddChess(chara, false, iPlayer);
    return chara;
}

CheRsrc* SuppliesFixture::PutRsrc(int32_t iRsrcID, int32_t iRow, int32_t iCol) {
    const ResourceConfig& cfg = ResourceConfigMgr::Instance().Get(iRsrcID);
    CheRsrc* resource = engine->NewPiece<CheRsrc>(cfg, iRow, iCol, engine.get());
    engine->AddChess(resource, false, true);
    return resource;
}

// Writes the slot directly instead of playing a build command. Ranks are gained one RankUp at a
// time, so a building at rank 1 asked for rank 3 ranks up twice; iRank must be a rank that RankUp
// can reach, as the loop ends only there.
CheBldng* SuppliesFixture::PutBuilding(int32_t iBuildingID, int32_t iRow, int32_t iRank) {
    const BuildingConfig& cfg = BuildingConfigMgr::Instance().Get(iBuildingID);
    CheBldng* building = engine->NewPiece<CheBldng>(cfg, iRow, BuildingSlotColumn, engine.get());
    engine->bldCheGrp.at(static_cast<size_t>(iRow)) = building;
    while (building->Rank() < iRank) {
        building->RankUp();
    }
    return building;
}

BaseSupply* SuppliesFixture::Card(int32_t iSupplyID) const {
    for (BaseSupply* card : engine->Supplies()) {
        if (card->Cfg().ID() == iSupplyID) {
            return card;
        }
    }
    // ADD_FAILURE does not stop the test, so the caller still receives the null pointer.
    ADD_FAILURE() << "stage " << engine->StageID() << " has no card " << iSupplyID;
    return nullptr;
}

std::vector<const BattleEvent*> SuppliesFixture::Since(size_t iMark) const {
    return EngineTest::EventsSince(engine->Events, iMark);
}

std::vector<BtlEvtType> SuppliesFixture::TypesSince(size_t iMark) const {
    return EngineTest::TypesSince(engine->Events, iMark);
}

std::vector<std::string> SuppliesFixture::LinesSince(size_t iMark) const {
    return EngineTest::LinesSince(engine->Events, iMark, Line);
}

std::vector<std::string> SuppliesFixture::DrawsSince(size_t iDrawMark) const {
    std::vector<std::string> draws;
    const auto& log = random->Log();
    for (size_t i = iDrawMark; i < log.size(); ++i) {
        // A draw of 3 with min 1 and max 6 reads "[1,6)=3".
        draws.push_back("[" + std::to_string(log[i].min) + "," + std::to_string(log[i].max) +
                        ")=" + std::to_string(log[i].value));
    }
    return draws;
}

// The source's cell is read when the line is built, not when the event was raised. With empty
// extras the line still ends in a space, which expected strings must include.
std::string Line(const BattleEvent& iEvent) {
    std::string line = BtlEvtTypeName(iEvent.Type()) + " " + FormatNumber(static_cast<double>(iEvent.Delay()), "0.##");
    if (const CheBase* source = iEvent.Source()) {
        line += " <" + std::to_string(source->ID()) + "@" + std::to_string(source->RowIdx()) + "," +
                std::to_string(source->ColIdx()) + ">";
    }
    return line + " " + iEvent.ExtrasText();
}

std::string Shown(int32_t iValue) {
    return "<color=#60FF6B>" + std::to_string(iValue) + "</color>";
}

}  // namespace SuppliesTest
