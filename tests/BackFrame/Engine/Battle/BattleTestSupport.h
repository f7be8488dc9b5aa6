#pragma once

// Small worlds for battle tests: the battle fixture's tables, an engine of a chosen kind with
// an unlocked board and no opening pieces, characters made with a known speed and placed by
// hand, and a readable form of the event list.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Config/CharaConfigMgr.h"
#include "Support/TestEnv.h"

namespace BattleTest {

using namespace Velmont;
using namespace Velmont::ChessGame;
using EngineTest::ScriptedRandomSource;

// The fixture tables, loaded fresh for one test.
class BattleTables {
public:
    BattleTables();

private:
    TestSupport::ScopedDataEnv env_;
};

// A board engine that is none of the three: an unlocked board of the given size, its own
// battle engine, no pieces. Kind Base unless told.
class TestEngine final : public BaseEngine {
public:
    explicit TestEngine(int32_t iRows = 5, int32_t iCols = 5, EngineKind iKind = EngineKind::Base,
                        proto::StageDegree iDegree = proto::SD_Eazy);
};

// Puts a new scripted source in the engine and returns it.
ScriptedRandomSource& Script(BaseEngine& ioEngine, ScriptedRandomSource::Mode iMode = ScriptedRandomSource::Mode::Strict);

// A character of row iID made with a speed jitter of 0 (the draw is answered by a
// throw-away source), placed on its cell and appended to its side when iSide is given.
enum class Side { None, Player, Enemy };

struct Stats {
    int32_t atk = -1;  // -1: keep the row's value
    int32_t hp = -1;
    int32_t spd = -1;
};

template <class T = CheChara>
T* Make(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats = {});

// A chess engine of the fixture's stage 100 with its opening cleared: no pieces on the
// board, no wave, no events, and the given draw source from then on.
struct ChessWorld {
    std::unique_ptr<ChessEngine> engine;
    proto::UserData record;
    int32_t saves = 0;
};
std::unique_ptr<ChessWorld> MakeChessWorld(proto::StageDegree iDegree = proto::SD_Eazy,
                                           std::vector<uint32_t> iStageBuffs = {});
void ClearBoard(BaseEngine& ioEngine);

// Places an existing piece on its cell and side, as the board engines would.
void Place(BaseEngine& ioEngine, CheChara* ioChara, int32_t iRow, int32_t iCol, Side iSide);
void SetStats(CheChara& ioChara, Stats iStats);

using EngineTest::Describe;
std::vector<std::string> Describe(const BaseEngine& iEngine);
// The same, with runs of equal lines folded into "line x N".
std::string Folded(const BaseEngine& iEngine);
std::vector<const BattleEvent*> OfType(const BaseEngine& iEngine, BtlEvtType iType);
std::vector<BtlEvtType> Types(const BaseEngine& iEngine);

// Implementation of Make.
CheChara* MakeRaw(BaseEngine& ioEngine, int32_t iRow, int32_t iCol, Side iSide, Stats iStats,
                  const std::function<CheChara*()>& iCreate);

template <class T>
T* Make(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats) {
    T* made = nullptr;
    MakeRaw(ioEngine, iRow, iCol, iSide, iStats, [&]() -> CheChara* {
        const CharaConfig& row = CharaConfigMgr::Instance().Get(iID);
        if constexpr (std::is_same_v<T, CheChara>) {
            made = ioEngine.NewPiece<CheChara>(row, iRow, iCol, 1.0, 0, 0, 0, &ioEngine);
        } else {
            made = ioEngine.NewPiece<T>(row, iRow, iCol, 0, 0, 0, &ioEngine);
        }
        return made;
    });
    return made;
}

}  // namespace BattleTest
