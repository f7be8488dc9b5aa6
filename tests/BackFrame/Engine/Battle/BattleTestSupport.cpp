/*
 * Builds engines and pieces in a known state for battle tests and turns the event list into forms
 * that are easy to compare. The tables have to be loaded before a piece is made, because pieces
 * are created from their rows. Make passes its creation step to MakeRaw, which then sets the stats
 * and places the piece. The engine's draw source is the state they share: Script replaces it,
 * while MakeRaw borrows its place and puts it back, so scripted answers are not spent on setup.
 */
#include "BackFrame/Engine/Battle/BattleTestSupport.h"

#include <gtest/gtest.h>

#include "BackFrame/ChessFrame/ChessTile.h"
#include "Config/ConfigTables.h"

namespace BattleTest {

BattleTables::BattleTables() {
    env_.UseResourceRoot(TestSupport::FixturePath("engine/battle"));
    Velmont::ConfigTables::InitAll();
}

TestEngine::TestEngine(int32_t iRows, int32_t iCols, EngineKind iKind, proto::StageDegree iDegree)
    : BaseEngine(iKind, EngineTest::DegreeInput(iDegree), EngineTest::QuietSetup()) {
    EngineTest::OpenBoard(*this, iRows, iCols);
}

// The reference stays valid while the engine owns the source, so a second call for the same engine
// ends the life of the first one.
ScriptedRandomSource& Script(BaseEngine& ioEngine, ScriptedRandomSource::Mode iMode) {
    auto source = std::make_unique<ScriptedRandomSource>(iMode);
    ScriptedRandomSource& raw = *source;
    ioEngine.gameRandom = std::move(source);
    return raw;
}

// Creation may draw exactly once here. Hard-degree leaders in the story engine draw more, so their
// tests call NewPiece directly.
CheChara* MakeRaw(BaseEngine& ioEngine, int32_t iRow, int32_t iCol, Side iSide, Stats iStats,
                  const std::function<CheChara*()>& iCreate) {
    std::unique_ptr<RandomSource> kept = std::move(ioEngine.gameRandom);
    auto jitter = std::make_unique<ScriptedRandomSource>();
    jitter->Expect(-10, 11, 0);
    ScriptedRandomSource* jitterRaw = jitter.get();
    ioEngine.gameRandom = std::move(jitter);
    CheChara* made = iCreate();
    // This check must come before the old source is put back, which destroys the temporary one.
    jitterRaw->ExpectAllUsed();
    ioEngine.gameRandom = std::move(kept);
    SetStats(*made, iStats);
    if (iSide != Side::None) {
        Place(ioEngine, made, iRow, iCol, iSide);
    }
    return made;
}

void Place(BaseEngine& ioEngine, CheChara* ioChara, int32_t iRow, int32_t iCol, Side iSide) {
    ioChara->rowIdx = iRow;
    ioChara->colIdx = iCol;
    ioEngine.GetTile(iRow, iCol).Chess = ioChara;
    if (iSide == Side::Player) {
        ioEngine.allCharas.push_back(ioChara);
    } else if (iSide == Side::Enemy) {
        ioEngine.nextRound.push_back(ioChara);
    }
}

// Zero is a real value and only negatives keep the row's. Hit points set both current and maximum,
// so 50 gives a piece at 50 of 50.
void SetStats(CheChara& ioChara, Stats iStats) {
    if (iStats.atk >= 0) {
        ioChara.attack.SetFinalValue(iStats.atk);
    }
    if (iStats.hp >= 0) {
        ioChara.hitPoint = BaseProperty(iStats.hp, iStats.hp);
    }
    if (iStats.spd >= 0) {
        ioChara.speed.SetFinalValue(iStats.spd);
    }
}

std::unique_ptr<ChessWorld> MakeChessWorld(proto::StageDegree iDegree, std::vector<uint32_t> iStageBuffs) {
    auto world = std::make_unique<ChessWorld>();
    proto::GameInput input;
    input.set_rand_seed(7);
    input.set_stage_id(100);
    input.set_stage_degree(iDegree);
    for (uint32_t id : iStageBuffs) {
        input.add_stage_buffs(id);
    }
    EngineSetup setup;
    setup.Random = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, 7);
    ChessWorld* raw = world.get();
    // The callbacks hold the address of the world itself, which stays the same when its unique_ptr
    // is returned.
    setup.Player = PlayerRecordLink{[raw]() -> proto::UserData& { return raw->record; }, [raw] { ++raw->saves; }};
    world->engine = std::make_unique<ChessEngine>(input, std::move(setup));
    ClearBoard(*world->engine);
    return world;
}

// Only pointers are dropped here. Tiles and lists must be emptied together, or a cell would stay
// taken by a piece that is on no side.
void ClearBoard(BaseEngine& ioEngine) {
    for (auto& row : ioEngine.chessBoard) {
        for (ChessTile& tile : row) {
            tile.Chess = nullptr;
        }
    }
    ioEngine.allCharas.clear();
    ioEngine.allRsrcs.clear();
    ioEngine.nextRound.clear();
    ioEngine.Events.clear();
}

std::vector<std::string> Describe(const BaseEngine& iEngine) {
    std::vector<std::string> lines;
    for (const BattleEvent& event : iEngine.Events) {
        lines.push_back(Describe(event));
    }
    return lines;
}

std::string Folded(const BaseEngine& iEngine) {
    const std::vector<std::string> lines = Describe(iEngine);
    std::string text;
    for (size_t i = 0; i < lines.size();) {
        // Only neighbouring equal lines fold: five equal waits become one line ending in x5, and a
        // line that stands alone gets no suffix.
        size_t run = 1;
        while (i + run < lines.size() && lines[i + run] == lines[i]) {
            ++run;
        }
        text += lines[i];
        if (run > 1) {
            text += " x" + std::to_string(run);
        }
        text += "\n";
        i += run;
    }
    return text;
}

// The pointers lead into the engine's own list, so they must be read before Events is cleared.
std::vector<const BattleEvent*> OfType(const BaseEngine& iEngine, BtlEvtType iType) {
    std::vector<const BattleEvent*> found;
    for (const BattleEvent& event : iEngine.Events) {
        if (event.Type() == iType) {
            found.push_back(&event);
        }
    }
    return found;
}

std::vector<BtlEvtType> Types(const BaseEngine& iEngine) {
    std::vector<BtlEvtType> types;
    for (const BattleEvent& event : iEngine.Events) {
        types.push_back(event.Type());
    }
    return types;
}

}  // namespace BattleTest
