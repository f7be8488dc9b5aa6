/*
 * Sets up a role-playing engine whose draws a test can script, places pieces by hand and reads
 * back the events. The constructor loads the fixture tables and fills the player record; Build
 * must then run before any helper that touches the engine or its draw source. Scripted draws are
 * used up in the order they are queued, so each helper queues its answers in the order in which
 * the engine asks for them.
 */
#include "BackFrame/Engine/RPG/RpgKit.h"

#include <utility>

#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/RPGCmnCfg.h"
#include "Config/ResourceConfigMgr.h"

namespace RpgTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

proto::RPGData NewPlayerRpgData() {
    proto::RPGData data;
    data.set_stage_id(10000);
    data.set_atk(100);
    data.set_hp(2000);
    data.set_spd(500);
    data.set_skl_rate(10);
    data.set_p_skl_ct(1);
    data.set_step_ct(10);
    data.set_che_atk(100);
    data.set_che_hp(100);
    data.set_che_spd(100);
    return data;
}

// Both lambdas hold this object's address, so it must stay in place while an engine uses the link.
// In RpgFixture the record is declared before the engine and is therefore destroyed after it.
PlayerRecordLink TestRecord::Link() {
    return PlayerRecordLink{[this]() -> proto::UserData& { return *current; }, [this] { ++saves; }};
}

proto::GameInput RpgInput(const RpgStart& iStart) {
    proto::GameInput input;
    input.set_rand_seed(iStart.seed);
    input.set_stage_id(iStart.stageID);
    input.set_avatar_id(iStart.avatarID);
    input.set_player_camp(iStart.camp);
    return input;
}

RpgFixture::RpgFixture() {
    // The resource root has to be set before the tables are loaded.
    env.UseResourceRoot(TestSupport::FixturePath("engine/rpg"));
    ConfigTables::InitAll();
    *record.record.mutable_rpg_data() = NewPlayerRpgData();
}

RPGEngine& RpgFixture::Build(const RpgStart& iStart, const std::function<void(ScriptedRandomSource&)>& iPrefix) {
    auto source = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback,
                                                         static_cast<int32_t>(iStart.seed));
    // The prefix is queued before the engine is constructed, so it also steers the draws made
    // during construction.
    if (iPrefix) {
        iPrefix(*source);
    }
    // The raw pointer is taken before ownership moves into the setup. Each Build points it at the
    // new source, so a test should not keep an older copy of it.
    random = source.get();
    proto::GameInput input = RpgInput(iStart);
    // The input's copy is for the screens; the engine must not depend on it.
    *input.mutable_rpg_input() = record.current->rpg_data();
    // The edit runs last and can override any field, including the copied role-playing data. It
    // stays set for later calls of Build.
    if (editInput) {
        editInput(input);
    }
    EngineSetup setup;
    setup.Random = std::move(source);
    setup.Player = record.Link();
    engine = std::make_unique<RPGEngine>(input, std::move(setup));
    return *engine;
}

void RpgFixture::ClearBoard() {
    for (auto& row : engine->chessBoard) {
        for (ChessTile& tile : row) {
            if (tile.Chess != nullptr) {
                engine->RemoveChess(tile.Chess);
            }
        }
    }
    // ASSERT leaves only this function, so after a failure here the steps are not raised and the
    // calling test runs on.
    ASSERT_TRUE(engine->allCharas.empty());
    ASSERT_TRUE(engine->allRsrcs.empty());
    engine->restStep = 100;
}

CheChara* RpgFixture::PutChara(int32_t iID, int32_t iRow, int32_t iCol) {
    // Queued before the piece is made, because its creation takes this draw. Place characters
    // before scripting the draws of a move, or the answers get out of order.
    random->Expect(-10, 11, 0);
    CheChara* chara =
        engine->NewPiece<CheChara>(CharaConfigMgr::Instance().Get(iID), iRow, iCol, 1.0, 0, 0, 0, engine.get());
    engine->AddChess(chara, false, true);
    return chara;
}

CheRsrc* RpgFixture::PutRsrc(int32_t iID, int32_t iRow, int32_t iCol) {
    CheRsrc* rsrc = engine->NewPiece<CheRsrc>(ResourceConfigMgr::Instance().Get(iID), iRow, iCol, engine.get());
    engine->AddChess(rsrc, false, true);
    return rsrc;
}

void RpgFixture::ScriptSpawn(int32_t iCellIndex, bool iChara, int32_t iPoolIndex) {
    // The order is cell, kind, pool row and, for a character, speed. A kind roll of 1 gives a
    // character and 100 a resource. ScriptSpawn(0, true, 2) thus means the first free cell, a
    // character, row 2 of its pool, speed unchanged.
    random->Answer(iCellIndex).Roll(iChara ? 1 : 100).Answer(iPoolIndex);
    if (iChara) {
        random->Expect(-10, 11, 0);
    }
}

std::vector<const BattleEvent*> RpgFixture::Since(size_t iMark) const {
    return EngineTest::EventsSince(engine->Events, iMark);
}

std::vector<BtlEvtType> RpgFixture::TypesSince(size_t iMark) const {
    return EngineTest::TypesSince(engine->Events, iMark);
}

std::vector<std::string> RpgFixture::LinesSince(size_t iMark) const {
    return EngineTest::LinesSince(engine->Events, iMark, Line);
}

const BattleEvent& RpgFixture::First(size_t iMark, BtlEvtType iType) const {
    return EngineTest::FirstSince(engine->Events, iMark, iType);
}

size_t RpgFixture::CountSince(size_t iMark, BtlEvtType iType) const {
    return EngineTest::CountSince(engine->Events, iMark, iType);
}

proto::EffectInput Choice(uint32_t iID, bool iRpgEffect) {
    proto::EffectInput input;
    input.set_effect_id(iID);
    input.set_is_rpg_effect(iRpgEffect);
    return input;
}

std::optional<proto::ChessInput> AnyMove(const BaseEngine& iEngine) {
    static constexpr int32_t Steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (int32_t row = 0; row < iEngine.rowCount; ++row) {
        for (int32_t col = 0; col < iEngine.colCount; ++col) {
            const CheBase* piece = iEngine.GetChess(row, col);
            // A piece with range 0 is pinned and cannot move. With any positive range the
            // neighbouring cell is within reach, so no distance is computed.
            if (piece == nullptr || piece->range == 0) {
                continue;
            }
            for (const auto& step : Steps) {
                const int32_t newRow = row + step[0];
                const int32_t newCol = col + step[1];
                // IsOnBoard comes first, so that the other two calls are asked only about cells
                // that exist.
                if (iEngine.IsOnBoard(newRow, newCol) && iEngine.GetChess(newRow, newCol) == nullptr &&
                    !iEngine.GetTile(newRow, newCol).locked) {
                    return Move(static_cast<uint32_t>(row), static_cast<uint32_t>(col), static_cast<uint32_t>(newRow),
                                static_cast<uint32_t>(newCol));
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<const RPGCmnCfg*> LastOffer(const std::deque<BattleEvent>& iEvents) {
    for (auto it = iEvents.rbegin(); it != iEvents.rend(); ++it) {
        // The Holds check skips CreateEffect events whose first extra is of another type. An empty
        // result can mean no offer or an offer without rows.
        if (it->Type() == BtlEvtType::CreateEffect && it->Holds<std::vector<const RPGCmnCfg*>>(0)) {
            return it->Get<std::vector<const RPGCmnCfg*>>(0);
        }
    }
    return {};
}

}  // namespace RpgTest
