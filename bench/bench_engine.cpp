// The engine core on the shipped tables: a story stage's set-up, one move that sets off a
// chain of merges, a battle of 12 against 12 characters run to its end, and the memory an
// engine holds with its events after a whole stage.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/DataEnv.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "shared.pb.h"

namespace {

using Velmont::BtlEvtType;
using Velmont::ChessGame::ChessEngine;
using Velmont::ChessGame::CheChara;
using Velmont::ChessGame::EngineSetup;
using Velmont::ChessGame::PlayerRecordLink;

// The player record the engines read and save; saving does nothing here.
proto::UserData& Record() {
    static proto::UserData record;
    return record;
}

EngineSetup Setup() {
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[]() -> proto::UserData& { return Record(); }, [] {}};
    return setup;
}

proto::GameInput Stage100(uint32_t iSeed) {
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    input.set_stage_id(100);
    input.set_stage_degree(proto::SD_Eazy);
    return input;
}

std::unique_ptr<ChessEngine> NewStage(uint32_t iSeed) { return std::make_unique<ChessEngine>(Stage100(iSeed), Setup()); }

// An empty board with the first wave waiting off it and steps enough for any move.
void ClearBoard(ChessEngine& ioEngine) {
    for (auto& row : ioEngine.chessBoard) {
        for (auto& tile : row) {
            ioEngine.RemoveChess(tile.Chess);
        }
    }
    ioEngine.restStep = 1000;
}

CheChara* Put(ChessEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, bool iPlayer) {
    CheChara* chara = ioEngine.NewPiece<CheChara>(CharaConfigMgr::Instance().Get(iID), iRow, iCol, 1.0, 0, 0,
                                                  0, &ioEngine);
    ioEngine.AddChess(chara, false, iPlayer);
    return chara;
}

proto::ChessInput MoveInput(uint32_t iOldRow, uint32_t iOldCol, uint32_t iNewRow, uint32_t iNewCol) {
    proto::ChessInput input;
    input.mutable_old_pos()->set_row_idx(iOldRow);
    input.mutable_old_pos()->set_col_idx(iOldCol);
    input.mutable_new_pos()->set_row_idx(iNewRow);
    input.mutable_new_pos()->set_col_idx(iNewCol);
    return input;
}

size_t Count(const ChessEngine& iEngine, BtlEvtType iType, size_t iFrom = 0) {
    size_t count = 0;
    for (size_t i = iFrom; i < iEngine.Events.size(); ++i) {
        count += iEngine.Events[i].Type() == iType ? 1 : 0;
    }
    return count;
}

bool LastResultWon(const ChessEngine& iEngine) {
    for (auto it = iEngine.Events.rbegin(); it != iEngine.Events.rend(); ++it) {
        if (it->Type() == BtlEvtType::GameResult) {
            return it->Get<bool>(0);
        }
    }
    return false;
}

void BM_StageSetup(benchmark::State& state) {
    Bench::UseShippedData("bench-engine", true);
    uint32_t seed = 1;
    double events = 0;
    for (auto _ : state) {
        ChessEngine engine(Stage100(seed++), Setup());
        events += static_cast<double>(engine.Events.size());
    }
    state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StageSetup)->Unit(benchmark::kMicrosecond);

// Two rank-1 characters wait at (0,0) and (0,1); a third comes from (2,2). Their rank-2
// result at (0,2) completes a row with two more rank-2 characters, whose rank-3 result
// completes a group with two rank-3 characters below: three merges in one move.
void ChainPosition(ChessEngine& ioEngine) {
    ClearBoard(ioEngine);
    Put(ioEngine, 110, 0, 0, true);
    Put(ioEngine, 110, 0, 1, true);
    Put(ioEngine, 110, 2, 2, true);
    Put(ioEngine, 120, 0, 3, true);
    Put(ioEngine, 120, 0, 4, true);
    Put(ioEngine, 130, 1, 2, true);
    Put(ioEngine, 130, 1, 3, true);
}

void BM_MoveWithChain(benchmark::State& state) {
    Bench::UseShippedData("bench-engine", true);
    const proto::ChessInput move = MoveInput(2, 2, 0, 2);
    uint32_t seed = 1;
    size_t merges = 0;
    double events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ChessEngine> engine = NewStage(seed++);
        ChainPosition(*engine);
        const size_t mark = engine->Events.size();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine->MoveChess(move));
        state.PauseTiming();
        merges = Count(*engine, BtlEvtType::ConflateAudio, mark);
        events += static_cast<double>(engine->Events.size() - mark);
        if (merges < 3) {
            state.SkipWithError("the position no longer makes a chain of three merges");
        }
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["merges"] = static_cast<double>(merges);
    state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveWithChain)->Unit(benchmark::kMicrosecond);

// Twelve characters of the two playable camps, ranks 2 and 3, against twelve enemies of
// the same strength; the board is otherwise empty and the stage's first wave is set aside.
void BattlePosition(ChessEngine& ioEngine) {
    ClearBoard(ioEngine);
    ioEngine.nextRound.clear();
    const int32_t players[12] = {120, 121, 122, 123, 124, 130, 220, 221, 222, 223, 224, 230};
    const int32_t enemies[12] = {320, 321, 322, 323, 324, 325, 326, 328, 330, 331, 332, 333};
    for (int32_t i = 0; i < 12; ++i) {
        Put(ioEngine, players[i], i / 6, i % 6, true);
        Put(ioEngine, enemies[i], 4 + i / 6, i % 6, false);
    }
}

void BM_Battle12v12(benchmark::State& state) {
    Bench::UseShippedData("bench-engine", true);
    uint32_t seed = 1;
    double events = 0;
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ChessEngine> engine = NewStage(seed++);
        BattlePosition(*engine);
        const size_t mark = engine->Events.size();
        state.ResumeTiming();
        engine->BtlEngine()->CreateBattle();
        state.PauseTiming();
        events += static_cast<double>(engine->Events.size() - mark);
        ticks += engine->BtlEngine()->timeCount;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Battle12v12)->Unit(benchmark::kMicrosecond);

// Plays stage 100 with plain moves (the first piece that can step onto a free neighbouring
// cell), calling a lost wave back up to five times, and reports the bytes the engine holds
// after its set-up and at the end, with every event of the stage still in its list.
void BM_EngineMemory(benchmark::State& state) {
    Bench::UseShippedData("bench-engine", true);
    int64_t setupBytes = 0;
    int64_t endBytes = 0;
    int64_t peakBytes = 0;
    size_t events = 0;
    size_t battles = 0;
    for (auto _ : state) {
        Bench::StartCounting();
        std::unique_ptr<ChessEngine> engine = NewStage(7);
        setupBytes = Bench::LiveBytes();
        int recalls = 0;
        for (int command = 0; command < 1000; ++command) {
            const size_t results = Count(*engine, BtlEvtType::GameResult);
            if (results > static_cast<size_t>(recalls)) {
                if (LastResultWon(*engine) || recalls == 5) {
                    break;
                }
                ++recalls;
                engine->RecallGame();
                continue;
            }
            bool moved = false;
            for (int32_t r = 0; r < engine->rowCount && !moved; ++r) {
                for (int32_t c = 0; c < engine->colCount && !moved; ++c) {
                    if (engine->chessBoard[r][c].Chess == nullptr) {
                        continue;
                    }
                    const int32_t cells[4][2] = {{r - 1, c}, {r, c - 1}, {r, c + 1}, {r + 1, c}};
                    for (const auto& cell : cells) {
                        if (!moved && engine->IsOnBoard(cell[0], cell[1]) &&
                            engine->chessBoard[cell[0]][cell[1]].Chess == nullptr) {
                            moved = engine->MoveChess(MoveInput(r, c, cell[0], cell[1]));
                        }
                    }
                }
            }
            if (!moved) {
                engine->GoBattle();
            }
        }
        events = engine->Events.size();
        battles = Count(*engine, BtlEvtType::BattleData);
        endBytes = Bench::LiveBytes();
        peakBytes = Bench::PeakBytes();
        engine.reset();
        Bench::StopCounting();
    }
    state.counters["setup_KB"] = static_cast<double>(setupBytes) / 1024.0;
    state.counters["end_KB"] = static_cast<double>(endBytes) / 1024.0;
    state.counters["peak_KB"] = static_cast<double>(peakBytes) / 1024.0;
    state.counters["events"] = static_cast<double>(events);
    state.counters["battles"] = static_cast<double>(battles);
}
BENCHMARK(BM_EngineMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
