// Whole stages on the shipped tables, one benchmark per engine: story stages with all their
// battles, a wild stage, a role-playing stage and the training stage. Each game is played
// once per seed before timing (story, wild and role-playing stages by the replay bots, the
// training stage by its checked-in replay) and kept as a replay; the timed loop then builds
// a fresh engine from the same input and record and sends those commands straight to it,
// so that the figures are the engine's and not a player's. Also: the battles alone, and
// the peak memory while a whole stage runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchSupport.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/Engine/Replay/ReplayBot.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "BackFrame/Engine/Replay/ReplayRun.h"
#include "BackFrame/Engine/Replay/ReplaySend.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "shared.pb.h"

namespace {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::BaseEngine;
using Velmont::ChessGame::EngineSetup;
using Velmont::ChessGame::PlayerRecordLink;
using ReplayTest::Command;
using ReplayTest::ReplayRun;
using ReplayTest::SendCommand;

class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One game of a stage: its input, the player record it starts from and its commands, and
// what playing them gave.
struct Game {
    ReplayTest::Replay replay;
    // Whether each command ran a battle.
    std::vector<bool> fights;
    std::vector<BtlEvtType> types;
    size_t battles = 0;
    bool won = false;
};

struct StageCase {
    uint32_t stage;
    proto::StageDegree degree;
    // Role-playing stages: the avatar.
    uint32_t avatar = 0;
};

// Seeds played per stage; every iteration plays the next one.
constexpr uint32_t kSeeds = 5;
// A bound on the commands of one game: a game that needs more does not end.
constexpr int kMaxCommands = 1000;

std::unique_ptr<BaseEngine> NewEngine(const Game& iGame, proto::UserData& ioRecord) {
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[&ioRecord]() -> proto::UserData& { return ioRecord; }, [] {}};
    return ReplayTest::NewEngine(iGame.replay.input, std::move(setup));
}

proto::UserData StartRecord(const Game& iGame) { return iGame.replay.record.value_or(proto::UserData()); }

size_t CountOf(const BaseEngine& iEngine, BtlEvtType iType) {
    return static_cast<size_t>(std::count_if(iEngine.Events.begin(), iEngine.Events.end(),
                                             [iType](const BattleEvent& iEvent) { return iEvent.Type() == iType; }));
}

std::vector<BtlEvtType> TypesOf(const BaseEngine& iEngine) {
    std::vector<BtlEvtType> types;
    types.reserve(iEngine.Events.size());
    for (const BattleEvent& event : iEngine.Events) {
        types.push_back(event.Type());
    }
    return types;
}

// Plays the commands once on a fresh engine as the timed loops do: marks the commands that
// ran a battle, counts the battles, and checks that nothing went wrong and that the game
// came out as when it was played.
void Rehearse(Game& ioGame, const std::vector<BtlEvtType>& iPlayed, const std::string& iWhere) {
    proto::UserData record = StartRecord(ioGame);
    std::unique_ptr<BaseEngine> engine = NewEngine(ioGame, record);
    ioGame.fights.clear();
    for (const Command& command : ioGame.replay.commands) {
        const size_t battles = CountOf(*engine, BtlEvtType::BattleData);
        SendCommand(*engine, command);
        ioGame.fights.push_back(CountOf(*engine, BtlEvtType::BattleData) > battles);
    }
    ioGame.types = TypesOf(*engine);
    ioGame.battles = CountOf(*engine, BtlEvtType::BattleData);
    if (iPlayed != ioGame.types) {
        throw SetupError(iWhere + ": the replayed commands give other events than the game played");
    }
    if (CountOf(*engine, BtlEvtType::Debug) != 0) {
        throw SetupError(iWhere + ": a Debug event");
    }
    std::optional<bool> won;
    for (const BattleEvent& event : engine->Events) {
        if (event.Type() == BtlEvtType::GameResult && event.Holds<bool>(0)) {
            won = event.Get<bool>(0);
        }
    }
    if (!won.has_value()) {
        throw SetupError(iWhere + ": the stage did not end");
    }
    ioGame.won = *won;
}

// Plays the game from the start's input and record: by the bot, or without one by the
// start's own commands.
Game Record(const ReplayTest::Replay& iStart, const std::function<void(ReplayRun&, int)>& iBot,
            const std::string& iWhere) {
    ReplayRun run(iStart);
    if (iBot) {
        iBot(run, kMaxCommands);
    } else {
        for (size_t i = 0; i < iStart.commands.size() && !run.Stopped(); ++i) {
            run.Send(iStart.commands[i], iStart.Where(i));
        }
    }
    if (run.Stopped()) {
        throw SetupError(iWhere + ": " + run.Log().back());
    }
    Game game;
    game.replay = run.Played();
    Rehearse(game, TypesOf(run.Engine()), iWhere);
    return game;
}

ReplayTest::Replay CheckedInReplay(const char* iName) {
    return ReplayTest::ReadReplay(std::filesystem::path(VELMONT_FIXTURES) / "engine/replay" / iName);
}

// The camp the entry panel gives an avatar.
proto::Camp CampOf(uint32_t iAvatarID) {
    return (iAvatarID >= 443 && iAvatarID <= 445) || iAvatarID == 551 ? proto::Cp_GodOfDeath : proto::Cp_BloodyKnight;
}

Game RecordSeed(const StageCase& iCase, uint32_t iSeed) {
    std::string where = "stage " + std::to_string(iCase.stage) + " seed " + std::to_string(iSeed);
    ReplayTest::Replay start;
    switch (Velmont::ChessGame::EngineKindFor(iCase.stage)) {
        case Velmont::ChessGame::EngineKind::RPG: {
            // The checked-in game's record: a new player's progress with attack 100, hit
            // points 2000 and speed 500, and a rest-step bonus of 10.
            start = CheckedInReplay("Rpg10000.replay");
            start.commands.clear();
            start.input.set_rand_seed(iSeed);
            start.input.set_stage_id(iCase.stage);
            start.input.set_stage_degree(iCase.degree);
            start.input.set_avatar_id(iCase.avatar);
            start.input.set_player_camp(CampOf(iCase.avatar));
            where += " avatar " + std::to_string(iCase.avatar);
            return Record(start, ReplayTest::PlayRpgBot, where);
        }
        case Velmont::ChessGame::EngineKind::Training: {
            // The three guided moves.
            start = CheckedInReplay("Training1.replay");
            start.input.set_rand_seed(iSeed);
            Game game = Record(start, nullptr, where);
            if (!game.won || game.battles != 1) {
                throw SetupError(where + ": the guided play no longer wins its one battle");
            }
            return game;
        }
        default:
            start.input = ShippedTest::StageInput(iCase.stage, iCase.degree, iSeed);
            return Record(start, ReplayTest::PlayStoryBot, where);
    }
}

// The games of a stage, played once per process.
const std::vector<Game>& Games(const StageCase& iCase) {
    static std::map<std::tuple<uint32_t, int, uint32_t>, std::vector<Game>> cache;
    Bench::UseShippedData("bench-stage", true);
    const auto key = std::make_tuple(iCase.stage, static_cast<int>(iCase.degree), iCase.avatar);
    auto found = cache.find(key);
    if (found == cache.end()) {
        std::vector<Game> games;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            games.push_back(RecordSeed(iCase, seed));
        }
        found = cache.emplace(key, std::move(games)).first;
    }
    return found->second;
}

using Body = void (*)(benchmark::State&, const std::vector<Game>&);

// Runs the benchmark body on the games of the case, or reports why they could not be set
// up.
void Guarded(benchmark::State& state, const StageCase& iCase, Body iBody) {
    try {
        iBody(state, Games(iCase));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The per-game means of the seeds' games: commands, events, battles, the share won.
void GameCounters(benchmark::State& state, const std::vector<Game>& iGames) {
    double commands = 0;
    double events = 0;
    double battles = 0;
    double wins = 0;
    for (const Game& game : iGames) {
        commands += static_cast<double>(game.replay.commands.size());
        events += static_cast<double>(game.types.size());
        battles += static_cast<double>(game.battles);
        wins += game.won ? 1.0 : 0.0;
    }
    const double games = static_cast<double>(iGames.size());
    state.counters["commands"] = commands / games;
    state.counters["events"] = events / games;
    state.counters["battles"] = battles / games;
    state.counters["won"] = wins / games;
}

// A whole stage: the engine's set-up, every command, and the engine's end.
void WholeStage(benchmark::State& state, const std::vector<Game>& iGames) {
    size_t next = 0;
    double battles = 0;
    for (auto _ : state) {
        const Game& game = iGames[next];
        next = (next + 1) % iGames.size();
        proto::UserData record = StartRecord(game);
        std::unique_ptr<BaseEngine> engine = NewEngine(game, record);
        for (const Command& command : game.replay.commands) {
            benchmark::DoNotOptimize(SendCommand(*engine, command));
        }
        benchmark::DoNotOptimize(engine->Events.back());
        battles += static_cast<double>(game.battles);
    }
    state.SetItemsProcessed(state.iterations());
    GameCounters(state, iGames);
    state.counters["battles/s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
}

// The battles of a stage alone: the rest of the stage runs with the clock stopped, and
// only the commands that ran a battle are timed (with the move or fight-now that started
// it and the wave or result that followed).
void StageBattles(benchmark::State& state, const std::vector<Game>& iGames) {
    size_t next = 0;
    double battles = 0;
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Game& game = iGames[next];
        next = (next + 1) % iGames.size();
        proto::UserData record = StartRecord(game);
        std::unique_ptr<BaseEngine> engine = NewEngine(game, record);
        const std::vector<Command>& commands = game.replay.commands;
        for (size_t i = 0; i < commands.size(); ++i) {
            if (game.fights.at(i)) {
                state.ResumeTiming();
                SendCommand(*engine, commands[i]);
                state.PauseTiming();
                ticks += engine->BtlEngine()->timeCount;
            } else {
                SendCommand(*engine, commands[i]);
            }
        }
        battles += static_cast<double>(game.battles);
        engine.reset();
        state.ResumeTiming();
    }
    double perGame = 0;
    for (const Game& game : iGames) {
        perGame += static_cast<double>(game.battles);
    }
    state.counters["battles"] = perGame / static_cast<double>(iGames.size());
    state.counters["battles/s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    state.counters["ticks/battle"] = battles > 0 ? ticks / battles : 0.0;
}

// The peak of the bytes allocated and not yet freed while one whole stage runs, from the
// engine's set-up to its last command (the tables were loaded before), and the bytes the
// engine still holds at the end with every event of the stage in its list, and what is
// left once the engine is gone; the largest over the seeds.
void StageMemory(benchmark::State& state, const std::vector<Game>& iGames) {
    int64_t peakBytes = 0;
    int64_t endBytes = 0;
    // What the stage allocated and its engine's end did not free: a leak or a cache that
    // grows from stage to stage.
    int64_t leftBytes = 0;
    size_t events = 0;
    for (auto _ : state) {
        for (const Game& game : iGames) {
            // The record grows by the scenes the stage saves; it goes with the engine.
            auto record = std::make_unique<proto::UserData>(StartRecord(game));
            Bench::StartCounting();
            std::unique_ptr<BaseEngine> engine = NewEngine(game, *record);
            for (const Command& command : game.replay.commands) {
                SendCommand(*engine, command);
            }
            peakBytes = std::max(peakBytes, Bench::PeakBytes());
            endBytes = std::max(endBytes, Bench::LiveBytes());
            events = std::max(events, engine->Events.size());
            engine.reset();
            record.reset();
            Bench::StopCounting();
            leftBytes = std::max(leftBytes, Bench::LiveBytes());
        }
    }
    state.counters["peak_KB"] = static_cast<double>(peakBytes) / 1024.0;
    state.counters["end_KB"] = static_cast<double>(endBytes) / 1024.0;
    state.counters["left_B"] = static_cast<double>(leftBytes);
    state.counters["max_events"] = static_cast<double>(events);
}

void BM_Stage(benchmark::State& state, StageCase iCase) { Guarded(state, iCase, WholeStage); }
void BM_Battles(benchmark::State& state, StageCase iCase) { Guarded(state, iCase, StageBattles); }
void BM_Memory(benchmark::State& state, StageCase iCase) { Guarded(state, iCase, StageMemory); }

const StageCase kStory100Easy{100, proto::SD_Eazy};
const StageCase kStory105Hard{105, proto::SD_Hard};
const StageCase kStory200Easy{200, proto::SD_Eazy};
const StageCase kStory205Hard{205, proto::SD_Hard};
const StageCase kWild1000{1000, proto::SD_Hard};
const StageCase kRpg10000{10000, proto::SD_Hard, 440};
const StageCase kRpg10000Camp2{10000, proto::SD_Hard, 443};
const StageCase kTraining1{1, proto::SD_Eazy};

BENCHMARK_CAPTURE(BM_Stage, story_100_easy, kStory100Easy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, story_105_hard, kStory105Hard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, story_200_easy, kStory200Easy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, story_205_hard, kStory205Hard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, wild_1000, kWild1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, rpg_10000_avatar_440, kRpg10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, rpg_10000_avatar_443, kRpg10000Camp2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, training_1, kTraining1)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Battles, story_100_easy, kStory100Easy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Battles, story_105_hard, kStory105Hard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Battles, wild_1000, kWild1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Battles, rpg_10000_avatar_440, kRpg10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Battles, training_1, kTraining1)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Memory, story_100_easy, kStory100Easy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Memory, story_105_hard, kStory105Hard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Memory, wild_1000, kWild1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Memory, rpg_10000_avatar_440, kRpg10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Memory, training_1, kTraining1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
