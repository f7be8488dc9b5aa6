#pragma once

// What the role-playing engine tests share: the fixture tables, an engine built over them
// with a recording draw source and a player record of the test's own, positions built by
// hand on a cleared board, and readable views of the events a step appended.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Support/TestEnv.h"
#include "shared.pb.h"

namespace RpgTest {

using EngineTest::ScriptedRandomSource;
using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::RPGEngine;

// The new player's role-playing values (avatar 100 / 2000 / 500, skill rate 10, one
// passive slot, 10 steps, the player's pieces at 100 %).
proto::RPGData NewPlayerRpgData();

// A player record that counts its saves. The engine reaches it through the link on every
// use, so a test may point the link at another record while the engine lives.
struct TestRecord {
    proto::UserData record;
    proto::UserData* current = &record;
    int saves = 0;
    Velmont::ChessGame::PlayerRecordLink Link();
};

struct RpgStart {
    uint32_t stageID = 10000;
    uint32_t avatarID = 440;
    proto::Camp camp = proto::Cp_BloodyKnight;
    uint32_t seed = 5;
};

proto::GameInput RpgInput(const RpgStart& iStart);

class RpgFixture : public ::testing::Test {
protected:
    RpgFixture();

    // A new engine over the fixture tables. Draws come from a source that answers iPrefix's
    // script first and then a generator seeded with the start's seed; scripts added later
    // steer the draws after those made so far.
    RPGEngine& Build(const RpgStart& iStart = RpgStart(),
                     const std::function<void(ScriptedRandomSource&)>& iPrefix = {});

    // Takes every piece off the board and sets the steps high, so that no move starts the
    // fight; the waiting group stays.
    void ClearBoard();
    // Puts a piece of the row on the cell on the player's side without a merge check; a
    // character's speed draw is scripted to add nothing.
    Velmont::ChessGame::CheChara* PutChara(int32_t iID, int32_t iRow, int32_t iCol);
    Velmont::ChessGame::CheRsrc* PutRsrc(int32_t iID, int32_t iRow, int32_t iCol);
    // Scripts one random spawn: the free cell at iCellIndex, then a character (pool row
    // iPoolIndex, no speed jitter) or a resource (pool row iPoolIndex).
    void ScriptSpawn(int32_t iCellIndex, bool iChara, int32_t iPoolIndex);

    size_t Mark() const { return engine->Events.size(); }
    std::vector<const BattleEvent*> Since(size_t iMark) const;
    std::vector<BtlEvtType> TypesSince(size_t iMark) const;
    std::vector<std::string> LinesSince(size_t iMark) const;
    // The first event of the type since the mark, or a test failure.
    const BattleEvent& First(size_t iMark, BtlEvtType iType) const;
    size_t CountSince(size_t iMark, BtlEvtType iType) const;

    TestSupport::ScopedDataEnv env;
    TestRecord record;
    // Changes the next Build's input after it is filled (its rpg_input is a copy of the
    // record's role-playing data).
    std::function<void(proto::GameInput&)> editInput;
    ScriptedRandomSource* random = nullptr;
    std::unique_ptr<RPGEngine> engine;
};

using EngineTest::Line;
using EngineTest::Lines;

inline constexpr auto& Move = EngineTest::MoveCommand;
proto::EffectInput Choice(uint32_t iID, bool iRpgEffect);

// A legal move found by scanning the board: the first piece (row by row) with a free
// orthogonal neighbour, moved there; none when the board offers no such move.
std::optional<proto::ChessInput> AnyMove(const Velmont::ChessGame::BaseEngine& iEngine);

// The rows of the last CreateEffect offer, or none.
std::vector<const RPGCmnCfg*> LastOffer(const std::deque<BattleEvent>& iEvents);

}  // namespace RpgTest
