#pragma once

// Worlds for the buff tests: the buff fixture's tables, a cleared story stage whose effect
// store buys the fixture's rows, characters placed by hand, the battle's timings fired the
// way the engine fires them, and a fingerprint of everything a buff may change.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/Engine/Battle/BattleTestSupport.h"
#include "Support/TestEnv.h"

namespace BuffsTest {

using namespace Velmont;
using namespace Velmont::ChessGame;
using BattleTest::ChessWorld;
using BattleTest::Describe;
using BattleTest::Make;
using BattleTest::OfType;
using BattleTest::Script;
using BattleTest::Side;
using BattleTest::Stats;
using BattleTest::TestEngine;
using EngineTest::ScriptedRandomSource;

// The buff fixture's tables, loaded fresh for one test.
class BuffTables {
public:
    BuffTables();

private:
    TestSupport::ScopedDataEnv env_;
};

// A story stage of the fixture with an empty board, no wave and no events, drawing from a
// strict script (empty until a test fills it).
class Stage {
public:
    explicit Stage(proto::StageDegree iDegree = proto::SD_Eazy);

    std::unique_ptr<ChessWorld> world;
    ChessEngine& engine;
    BattleEngine& battle;
    ScriptedRandomSource* random;

    // Buys the fixture's effect row through the store, as the effect command does, and returns
    // the buff that joined a list.
    BaseBuff* Buy(int32_t iID);
    // A character of row iID on the cell and side, speed jitter 0.
    CheChara* Put(int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats = {});
    // The event lines since the last call; the events stay in the engine.
    std::vector<std::string> NewEvents();
    // Drops the events so far.
    void ClearEvents();
    // Replaces the draw source by a new one (strict unless told).
    ScriptedRandomSource& Rescript(ScriptedRandomSource::Mode iMode = ScriptedRandomSource::Mode::Strict,
                                   int32_t iSeed = 1);

    // The battle start as the battle engine runs it: BeforeBattle, then the first moves of the
    // player characters that qualify (no battle-start bonuses).
    void Start();

private:
    size_t seen_ = 0;
};

// The child record of a buff under the record of a character line; null when missing.
const DataCollector* BuffRecord(const BattleEngine& iBattle, int32_t iCharaID, int32_t iBuffID);

// Every property, state and list membership of the characters on the board and in the two
// side lists, in one line each, for comparing two runs.
std::vector<std::string> Fingerprint(const BaseEngine& iEngine);

// Every buff id the factory knows, with its class.
const std::vector<std::pair<int32_t, std::type_index>>& FactoryTable();

// The Timing labels of the events, in order.
std::vector<std::string> Labels(const BaseEngine& iEngine);

}  // namespace BuffsTest
