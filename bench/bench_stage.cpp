// Whole stages on the shipped tables, one benchmark per engine: story stages with all their
// battles, a wild stage, a role-playing stage and the training stage. Each game is played
// once per seed before timing (story and wild by the greedy test player, the others by a
// small chooser here) and its commands are kept; the timed loop then builds a fresh engine
// from the same input and record and sends those commands straight to it, so that the
// figures are the engine's and not a player's. Also: the battles alone, and the peak
// memory while a whole stage runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchSupport.h"

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "Config/ConfigTables.h"
#include "Config/RPGCmnCfg.h"
#include "Config/RPGEftConfig.h"
#include "Config/RPGEftConfigMgr.h"
#include "shared.pb.h"

namespace {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::BaseEngine;
using Velmont::ChessGame::ChessEngine;
using Velmont::ChessGame::EngineSetup;
using Velmont::ChessGame::PlayerRecordLink;
using Velmont::ChessGame::RPGEngine;
using Velmont::ChessGame::TrainingEngine;

class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command as the screens send it, with its input record built before timing.
struct Command {
    enum class Kind { Move, GoBattle, Build, Supply, SelectEffect, CreateEffects, Recall };
    Kind kind = Kind::Move;
    proto::ChessInput move;
    proto::SupplyInput supply;
    proto::EffectInput effect;
    // Whether the command ran a battle when the game was played.
    bool fights = false;
};

// One game of a stage: its input, the player record it starts from, its commands and
// what playing them gave.
struct Game {
    proto::GameInput input;
    proto::UserData record;
    std::vector<Command> commands;
    std::vector<BtlEvtType> types;
    size_t battles = 0;
    bool won = false;
};

enum class EngineKind { Story, Rpg, Training };

struct StageCase {
    EngineKind kind;
    uint32_t stage;
    proto::StageDegree degree;
    // Role-playing stages: the avatar.
    uint32_t avatar = 0;
};

// Seeds played per stage; every iteration plays the next one.
constexpr uint32_t kSeeds = 5;
// A bound on the commands of one game: a game that needs more does not end.
constexpr int kMaxCommands = 1000;

// Reads the command lines of the test player ("MoveChess (r,c) -> (r,c)", ...).
class CommandReader {
public:
    explicit CommandReader(const std::string& iLine) : line_(iLine), rest_(iLine) {}

    bool Take(std::string_view iText) {
        if (rest_.substr(0, iText.size()) != iText) {
            return false;
        }
        rest_.remove_prefix(iText.size());
        return true;
    }
    void Expect(std::string_view iText) {
        if (!Take(iText)) {
            Fail("\"" + std::string(iText) + "\" expected");
        }
    }
    int32_t Number() {
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (ec != std::errc()) {
            Fail("a number expected");
        }
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
        return value;
    }
    uint32_t Index() {
        const int32_t value = Number();
        if (value < 0) {
            Fail("a negative index");
        }
        return static_cast<uint32_t>(value);
    }
    void Cell(proto::Position& oPosition) {
        Expect("(");
        oPosition.set_row_idx(Index());
        Expect(",");
        oPosition.set_col_idx(Index());
        Expect(")");
    }
    bool AtEnd() const { return rest_.empty(); }
    void End() {
        if (!AtEnd()) {
            Fail("unexpected \"" + std::string(rest_) + "\"");
        }
    }
    [[noreturn]] void Fail(const std::string& iWhat) const {
        throw SetupError("recorded command \"" + line_ + "\": " + iWhat);
    }

private:
    std::string line_;
    std::string_view rest_;
};

Command ReadCommand(const std::string& iLine) {
    CommandReader reader(iLine);
    Command command;
    if (reader.Take("MoveChess ")) {
        command.kind = Command::Kind::Move;
        reader.Cell(*command.move.mutable_old_pos());
        reader.Expect(" -> ");
        reader.Cell(*command.move.mutable_new_pos());
        reader.End();
    } else if (reader.Take("GoBattle")) {
        command.kind = Command::Kind::GoBattle;
    } else if (reader.Take("ExecuteBuild ")) {
        command.kind = Command::Kind::Build;
        command.supply.set_supply_id(reader.Index());
        reader.Expect(" on slot ");
        proto::Position* slot = command.supply.add_targets();
        slot->set_row_idx(reader.Index());
        slot->set_col_idx(static_cast<uint32_t>(Velmont::BuildingSlotColumn));
        reader.End();
    } else if (reader.Take("ExecuteSupply ")) {
        command.kind = Command::Kind::Supply;
        command.supply.set_supply_id(reader.Index());
        reader.Expect(" on");
        while (!reader.AtEnd()) {
            reader.Expect(" ");
            reader.Cell(*command.supply.add_targets());
        }
    } else if (reader.Take("SelectEffect ")) {
        command.kind = Command::Kind::SelectEffect;
        command.effect.set_effect_id(reader.Index());
        reader.End();
    } else if (reader.Take("CreateEffects")) {
        command.kind = Command::Kind::CreateEffects;
        reader.End();
    } else if (reader.Take("RecallGame")) {
        command.kind = Command::Kind::Recall;
        reader.End();
    } else {
        reader.Fail("unknown command");
    }
    return command;
}

Command MoveCommand(int32_t iOldRow, int32_t iOldCol, int32_t iNewRow, int32_t iNewCol) {
    Command command;
    command.kind = Command::Kind::Move;
    command.move.mutable_old_pos()->set_row_idx(static_cast<uint32_t>(iOldRow));
    command.move.mutable_old_pos()->set_col_idx(static_cast<uint32_t>(iOldCol));
    command.move.mutable_new_pos()->set_row_idx(static_cast<uint32_t>(iNewRow));
    command.move.mutable_new_pos()->set_col_idx(static_cast<uint32_t>(iNewCol));
    return command;
}

// Sends one command; a command the engine has no such operation for is a set-up fault.
template <class E>
void Send(E& ioEngine, const Command& iCommand) {
    switch (iCommand.kind) {
        case Command::Kind::Move:
            benchmark::DoNotOptimize(ioEngine.MoveChess(iCommand.move));
            return;
        case Command::Kind::GoBattle:
            ioEngine.GoBattle();
            return;
        case Command::Kind::Build:
            if constexpr (requires { ioEngine.ExecuteBuild(iCommand.supply); }) {
                ioEngine.ExecuteBuild(iCommand.supply);
                return;
            }
            break;
        case Command::Kind::Supply:
            if constexpr (requires { ioEngine.ExecuteSupply(iCommand.supply); }) {
                ioEngine.ExecuteSupply(iCommand.supply);
                return;
            }
            break;
        case Command::Kind::SelectEffect:
            if constexpr (requires { ioEngine.SelectEffect(iCommand.effect); }) {
                ioEngine.SelectEffect(iCommand.effect);
                return;
            }
            break;
        case Command::Kind::CreateEffects:
            if constexpr (requires { ioEngine.CreateEffects(); }) {
                ioEngine.CreateEffects();
                return;
            }
            break;
        case Command::Kind::Recall:
            ioEngine.RecallGame();
            return;
    }
    throw SetupError("a recorded command this engine does not take");
}

template <class E>
std::unique_ptr<E> NewEngine(const Game& iGame, proto::UserData& ioRecord) {
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[&ioRecord]() -> proto::UserData& { return ioRecord; }, [] {}};
    return std::make_unique<E>(iGame.input, std::move(setup));
}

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

// Plays the recorded commands once on a fresh engine: marks the commands that ran a
// battle, counts the battles, and checks that nothing went wrong and that the game came
// out as when it was played.
template <class E>
void Replay(Game& ioGame, const std::vector<BtlEvtType>* iPlayed, const std::string& iWhere) {
    proto::UserData record = ioGame.record;
    std::unique_ptr<E> engine = NewEngine<E>(ioGame, record);
    for (Command& command : ioGame.commands) {
        const size_t battles = CountOf(*engine, BtlEvtType::BattleData);
        Send(*engine, command);
        command.fights = CountOf(*engine, BtlEvtType::BattleData) > battles;
    }
    ioGame.types = TypesOf(*engine);
    ioGame.battles = CountOf(*engine, BtlEvtType::BattleData);
    if (iPlayed != nullptr && *iPlayed != ioGame.types) {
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

std::string Where(const StageCase& iCase, uint32_t iSeed) {
    return "stage " + std::to_string(iCase.stage) + " seed " + std::to_string(iSeed);
}

// Story and wild stages: the greedy test player, without a recall after a defeat.
Game RecordStory(const StageCase& iCase, uint32_t iSeed) {
    Game game;
    game.input = ShippedTest::StageInput(iCase.stage, iCase.degree, iSeed);
    ShippedTest::Play play(game.input);
    ShippedTest::GreedyBot bot;
    ShippedTest::PlayOut(play, bot, kMaxCommands);
    const std::string where = Where(iCase, iSeed);
    if (!play.Faults().empty()) {
        throw SetupError(where + ": " + play.Faults().front());
    }
    const std::vector<std::string>& lines = play.Commands();
    // The first line is the set-up.
    for (size_t i = 1; i < lines.size(); ++i) {
        game.commands.push_back(ReadCommand(lines[i]));
    }
    const std::vector<BtlEvtType> played = TypesOf(play.Engine());
    Replay<ChessEngine>(game, &played, where);
    return game;
}

// The role-playing record the shipped-table tests start from: a new player's progress
// with attack 100, hit points 2000 and speed 500, and a rest-step bonus of 10.
proto::UserData RpgRecord() {
    proto::UserData record;
    proto::RPGData* data = record.mutable_rpg_data();
    data->set_stage_id(10000);
    data->set_atk(100);
    data->set_hp(2000);
    data->set_spd(500);
    data->set_skl_rate(10);
    data->set_p_skl_ct(1);
    data->set_step_ct(10);
    data->set_che_atk(100);
    data->set_che_hp(100);
    data->set_che_spd(100);
    data->set_comfort_step(10);
    return record;
}

// The camp the entry panel gives an avatar.
proto::Camp CampOf(uint32_t iAvatarID) {
    return (iAvatarID >= 443 && iAvatarID <= 445) || iAvatarID == 551 ? proto::Cp_GodOfDeath : proto::Cp_BloodyKnight;
}

// The first piece, row by row, that may step onto a free neighbouring cell.
std::optional<Command> AnyMove(const BaseEngine& iEngine) {
    static constexpr int32_t kSteps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (int32_t row = 0; row < iEngine.rowCount; ++row) {
        for (int32_t col = 0; col < iEngine.colCount; ++col) {
            const Velmont::ChessGame::CheBase* piece = iEngine.GetChess(row, col);
            if (piece == nullptr || piece->range == 0) {
                continue;
            }
            for (const auto& step : kSteps) {
                const int32_t newRow = row + step[0];
                const int32_t newCol = col + step[1];
                if (iEngine.IsOnBoard(newRow, newCol) && iEngine.GetChess(newRow, newCol) == nullptr &&
                    !iEngine.GetTile(newRow, newCol).locked) {
                    return MoveCommand(row, col, newRow, newCol);
                }
            }
        }
    }
    return std::nullopt;
}

// The rows of the last role-playing offer, or none.
std::vector<const RPGCmnCfg*> LastOffer(const BaseEngine& iEngine) {
    for (auto it = iEngine.Events.rbegin(); it != iEngine.Events.rend(); ++it) {
        if (it->Type() == BtlEvtType::CreateEffect && it->Holds<std::vector<const RPGCmnCfg*>>(0)) {
            return it->Get<std::vector<const RPGCmnCfg*>>(0);
        }
    }
    return {};
}

// Role-playing stages: the first offered effect whenever the gold pays for it, otherwise
// the first free step, until the fight has run.
Game RecordRpg(const StageCase& iCase, uint32_t iSeed) {
    Game game;
    game.record = RpgRecord();
    game.input.set_rand_seed(iSeed);
    game.input.set_stage_id(iCase.stage);
    game.input.set_avatar_id(iCase.avatar);
    game.input.set_player_camp(CampOf(iCase.avatar));
    game.input.set_stage_degree(proto::SD_Hard);
    *game.input.mutable_rpg_input() = game.record.rpg_data();
    const std::string where = Where(iCase, iSeed) + " avatar " + std::to_string(iCase.avatar);

    proto::UserData record = game.record;
    std::unique_ptr<RPGEngine> engine = NewEngine<RPGEngine>(game, record);
    const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
    for (int sent = 0; !engine->fightStarted; ++sent) {
        if (sent == kMaxCommands) {
            throw SetupError(where + ": no fight after " + std::to_string(sent) + " commands");
        }
        const std::vector<const RPGCmnCfg*> offer = LastOffer(*engine);
        const auto effect = std::find_if(offer.begin(), offer.end(), [&](const RPGCmnCfg* iRow) {
            return effects.Contains(iRow->ID()) && static_cast<const RPGCmnCfg*>(&effects.Get(iRow->ID())) == iRow;
        });
        Command command;
        if (effect != offer.end() && engine->RsrcGold() >= engine->NextEftCost()) {
            command.kind = Command::Kind::SelectEffect;
            command.effect.set_effect_id(static_cast<uint32_t>((*effect)->ID()));
            command.effect.set_is_rpg_effect(true);
        } else if (std::optional<Command> move = AnyMove(*engine)) {
            command = std::move(*move);
        } else {
            throw SetupError(where + ": no move left");
        }
        Send(*engine, command);
        game.commands.push_back(std::move(command));
    }
    const std::vector<BtlEvtType> played = TypesOf(*engine);
    Replay<RPGEngine>(game, &played, where);
    return game;
}

// The training stage: the three guided moves.
Game RecordTraining(const StageCase& iCase, uint32_t iSeed) {
    Game game;
    game.input.set_rand_seed(iSeed);
    game.input.set_stage_id(iCase.stage);
    game.input.set_stage_degree(proto::SD_Eazy);
    game.commands = {MoveCommand(3, 4, 3, 3), MoveCommand(4, 2, 3, 2), MoveCommand(3, 2, 3, 4)};
    const std::string where = Where(iCase, iSeed);
    Replay<TrainingEngine>(game, nullptr, where);
    if (!game.won || game.battles != 1) {
        throw SetupError(where + ": the guided play no longer wins its one battle");
    }
    return game;
}

// The games of a stage, played once per process.
const std::vector<Game>& Games(const StageCase& iCase) {
    static std::map<std::tuple<int, uint32_t, int, uint32_t>, std::vector<Game>> cache;
    Bench::UseShippedData("bench-stage", true);
    const auto key = std::make_tuple(static_cast<int>(iCase.kind), iCase.stage, static_cast<int>(iCase.degree),
                                     iCase.avatar);
    auto found = cache.find(key);
    if (found == cache.end()) {
        std::vector<Game> games;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            switch (iCase.kind) {
                case EngineKind::Story:
                    games.push_back(RecordStory(iCase, seed));
                    break;
                case EngineKind::Rpg:
                    games.push_back(RecordRpg(iCase, seed));
                    break;
                case EngineKind::Training:
                    games.push_back(RecordTraining(iCase, seed));
                    break;
            }
        }
        found = cache.emplace(key, std::move(games)).first;
    }
    return found->second;
}

// Runs the benchmark body for the engine of the case, or reports why the games could not
// be set up.
template <template <class> class Body>
void ForEngine(benchmark::State& state, const StageCase& iCase) {
    try {
        const std::vector<Game>& games = Games(iCase);
        switch (iCase.kind) {
            case EngineKind::Story:
                Body<ChessEngine>::Run(state, games);
                break;
            case EngineKind::Rpg:
                Body<RPGEngine>::Run(state, games);
                break;
            case EngineKind::Training:
                Body<TrainingEngine>::Run(state, games);
                break;
        }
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
        commands += static_cast<double>(game.commands.size());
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
template <class E>
struct WholeStage {
    static void Run(benchmark::State& state, const std::vector<Game>& iGames) {
        size_t next = 0;
        double battles = 0;
        for (auto _ : state) {
            const Game& game = iGames[next];
            next = (next + 1) % iGames.size();
            proto::UserData record = game.record;
            std::unique_ptr<E> engine = NewEngine<E>(game, record);
            for (const Command& command : game.commands) {
                Send(*engine, command);
            }
            benchmark::DoNotOptimize(engine->Events.back());
            battles += static_cast<double>(game.battles);
        }
        state.SetItemsProcessed(state.iterations());
        GameCounters(state, iGames);
        state.counters["battles/s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    }
};

// The battles of a stage alone: the rest of the stage runs with the clock stopped, and
// only the commands that ran a battle are timed (with the move or fight-now that started
// it and the wave or result that followed).
template <class E>
struct StageBattles {
    static void Run(benchmark::State& state, const std::vector<Game>& iGames) {
        size_t next = 0;
        double battles = 0;
        double ticks = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const Game& game = iGames[next];
            next = (next + 1) % iGames.size();
            proto::UserData record = game.record;
            std::unique_ptr<E> engine = NewEngine<E>(game, record);
            for (const Command& command : game.commands) {
                if (command.fights) {
                    state.ResumeTiming();
                    Send(*engine, command);
                    state.PauseTiming();
                    ticks += engine->BtlEngine()->timeCount;
                } else {
                    Send(*engine, command);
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
};

// The peak of the bytes allocated and not yet freed while one whole stage runs, from the
// engine's set-up to its last command (the tables were loaded before), and the bytes the
// engine still holds at the end with every event of the stage in its list, and what is
// left once the engine is gone; the largest over the seeds.
template <class E>
struct StageMemory {
    static void Run(benchmark::State& state, const std::vector<Game>& iGames) {
        int64_t peakBytes = 0;
        int64_t endBytes = 0;
        // What the stage allocated and its engine's end did not free: a leak or a cache
        // that grows from stage to stage.
        int64_t leftBytes = 0;
        size_t events = 0;
        for (auto _ : state) {
            for (const Game& game : iGames) {
                // The record grows by the scenes the stage saves; it goes with the engine.
                auto record = std::make_unique<proto::UserData>(game.record);
                Bench::StartCounting();
                std::unique_ptr<E> engine = NewEngine<E>(game, *record);
                for (const Command& command : game.commands) {
                    Send(*engine, command);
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
};

void BM_Stage(benchmark::State& state, StageCase iCase) { ForEngine<WholeStage>(state, iCase); }
void BM_Battles(benchmark::State& state, StageCase iCase) { ForEngine<StageBattles>(state, iCase); }
void BM_Memory(benchmark::State& state, StageCase iCase) { ForEngine<StageMemory>(state, iCase); }

const StageCase kStory100Easy{EngineKind::Story, 100, proto::SD_Eazy};
const StageCase kStory105Hard{EngineKind::Story, 105, proto::SD_Hard};
const StageCase kStory200Easy{EngineKind::Story, 200, proto::SD_Eazy};
const StageCase kStory205Hard{EngineKind::Story, 205, proto::SD_Hard};
const StageCase kWild1000{EngineKind::Story, 1000, proto::SD_Hard};
const StageCase kRpg10000{EngineKind::Rpg, 10000, proto::SD_Hard, 440};
const StageCase kRpg10000Camp2{EngineKind::Rpg, 10000, proto::SD_Hard, 443};
const StageCase kTraining1{EngineKind::Training, 1, proto::SD_Eazy};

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
