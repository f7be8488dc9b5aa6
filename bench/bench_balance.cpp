// Balance of the shipped tables, measured by play: every story stage on both degrees, every
// wild stage and the first role-playing stage, each played over many seeds by three players
// of the engine tests (the greedy one, the careless one that sends random legal commands and
// the one that fights every wave at once) and, for the role-playing stage, a greedy player of
// its own. Prints the win rates per stage and degree and checks them against the targets:
//
//   - the greedy player wins the easy degree of every story stage at least 70 % of the time
//     and the hard degree 25-60 %, and within a run each degree gets harder from its first
//     stage to its last;
//   - a new player's record wins role-playing stage 10000 at least half the time without a
//     grown rest-step bonus;
//   - no stage is won by fighting at once.
//
// Options: --seeds N (games per stage, degree and player; 120 by default), --threads N (at
// most 3, the default), --stages a,b,... (only those stage ids), --assets DIR (read the
// tables from DIR/Csv, to try changes), --rest-bonus N (the role-playing record starts with
// N rest steps, as after lost attempts), --verbose (one line per game on stderr), --strict
// (exit 1 when a target is missed). Stage buffs of hard runs are drawn as the story and wild
// screen tops them up: one per stage already played in the run, at random without repeats.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/EngineSetup.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "Config/RPGCmnCfg.h"
#include "Config/RPGEftConfig.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/StageBuffConfig.h"
#include "Config/StageBuffConfigMgr.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "shared.pb.h"

namespace {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::EngineSetup;
using Velmont::ChessGame::PlayerRecordLink;
using Velmont::ChessGame::RPGEngine;

// The players; --verbose names them by number in this order.
enum class Player { Greedy, Careless, AtOnce };
constexpr Player kPlayers[] = {Player::Greedy, Player::Careless, Player::AtOnce};
struct Case {
    uint32_t stage;
    proto::StageDegree degree;
    // Role-playing stages: the avatar the player picks.
    uint32_t avatar = 0;
};

struct Tally {
    int games = 0;
    int wins = 0;
    int faults = 0;
    int unfinished = 0;
    double Rate() const { return games == 0 ? 0.0 : 100.0 * wins / games; }
};

// Set from the options before the games start, read-only afterwards: one line per game on
// stderr, and the rest-step bonus of the role-playing record (0 for a new player).
bool gVerbose = false;
uint32_t gRestBonus = 0;

// Commands after which a game that has not ended is counted as lost and unfinished.
constexpr int kMaxCommands = 3000;

// The camp the role-playing entry panel gives an avatar.
proto::Camp CampOf(uint32_t iAvatar) {
    return (iAvatar >= 443 && iAvatar <= 445) || iAvatar == 551 ? proto::Cp_GodOfDeath : proto::Cp_BloodyKnight;
}

// One stage buff per stage already played in the run, as the screen tops a hard run up.
std::vector<uint32_t> HardStageBuffs(uint32_t iStage, uint32_t iSeed) {
    std::vector<uint32_t> candidates;
    for (const StageBuffConfig* row : StageBuffConfigMgr::Instance().GetAll(false)) {
        candidates.push_back(static_cast<uint32_t>(row->ID()));
    }
    std::mt19937 random(iSeed * 7919u + iStage);
    std::vector<uint32_t> chosen;
    for (uint32_t i = 0; i < iStage % 100 && !candidates.empty(); ++i) {
        const size_t at = std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random);
        chosen.push_back(candidates[at]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return chosen;
}

std::string CaseName(const Case& iCase) {
    if (iCase.stage >= 10000) {
        return "rpg " + std::to_string(iCase.stage) + " avatar " + std::to_string(iCase.avatar);
    }
    if (iCase.stage >= 1000) {
        return "wild " + std::to_string(iCase.stage);
    }
    return "story " + std::to_string(iCase.stage) + (iCase.degree == proto::SD_Hard ? " hard" : " easy");
}

struct Outcome {
    bool won = false;
    bool fault = false;
    bool unfinished = false;
};

Outcome PlayChess(const Case& iCase, Player iPlayer, uint32_t iSeed) {
    const bool buffed = iCase.degree == proto::SD_Hard;
    ShippedTest::Play play(ShippedTest::StageInput(iCase.stage, iCase.degree, iSeed,
                                                   buffed ? HardStageBuffs(iCase.stage, iSeed)
                                                          : std::vector<uint32_t>{}));
    std::unique_ptr<ShippedTest::Bot> bot;
    switch (iPlayer) {
        case Player::Greedy:
            bot = std::make_unique<ShippedTest::GreedyBot>();
            break;
        case Player::Careless:
            bot = std::make_unique<ShippedTest::RandomBot>(iSeed * 31u + 7u);
            break;
        default:
            bot = std::make_unique<ShippedTest::RecklessBot>();
            break;
    }
    ShippedTest::PlayOut(play, *bot, kMaxCommands);
    Outcome outcome;
    const std::vector<bool>& results = play.Results();
    outcome.won = std::find(results.begin(), results.end(), true) != results.end();
    outcome.fault = !play.Faults().empty();
    outcome.unfinished = results.empty();
    if (gVerbose) {
        std::string buffs;
        for (int32_t id : play.Engine().StageBuffs()) {
            buffs += " " + std::to_string(id);
        }
        std::fprintf(stderr, "%s player %d seed %u: %s, %d waves beaten, stage buffs%s\n", CaseName(iCase).c_str(),
                     static_cast<int>(iPlayer), iSeed, outcome.won ? "won" : "lost", play.Engine().EnemyWaveIndex(),
                     buffs.empty() ? " none" : buffs.c_str());
    }
    return outcome;
}

// The greedy player's own rating of what the offers do: more steps first (every step is a move
// and a merge), then more pieces, then fewer kinds, then one enemy less; a passive skill last.
template <typename IsEffect>
const RPGCmnCfg* BestOffer(const std::vector<const RPGCmnCfg*>& iOffer, const IsEffect& iIsEffect) {
    constexpr int kRating[] = {0, 3, 4, 5, 5, 7, 7, 2};  // by effect id 1-7
    const auto rating = [&](const RPGCmnCfg* iRow) {
        const int id = iRow->ID();
        return iIsEffect(iRow) && id >= 1 && id <= 7 ? kRating[id] : 1;
    };
    const RPGCmnCfg* best = iOffer.front();
    for (const RPGCmnCfg* row : iOffer) {
        if (rating(row) > rating(best)) best = row;
    }
    return best;
}

// The role-playing player: the offered row it rates highest when the gold pays for it, else the
// move that completes the largest group, and the fight when the steps run out (or no move is
// left). The careless one moves at random; the one that fights at once does so before any move.
Outcome PlayRpg(const Case& iCase, Player iPlayer, uint32_t iSeed) {
    proto::UserData record = UserManager::NewPlayerRecord("");
    record.mutable_rpg_data()->set_comfort_step(gRestBonus);
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    input.set_stage_id(iCase.stage);
    input.set_stage_degree(proto::SD_Hard);
    input.set_avatar_id(iCase.avatar);
    input.set_player_camp(CampOf(iCase.avatar));
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[&record]() -> proto::UserData& { return record; }, [] {}};
    RPGEngine engine(input, std::move(setup));
    const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
    // Offers mix effect rows and passive skill rows, whose ids overlap.
    const auto isEffect = [&effects](const RPGCmnCfg* iRow) {
        return effects.Contains(iRow->ID()) && static_cast<const RPGCmnCfg*>(&effects.Get(iRow->ID())) == iRow;
    };
    std::mt19937 random(iSeed * 31u + 7u);
    std::vector<const RPGCmnCfg*> offer;
    size_t read = 0;
    std::optional<bool> won;
    const auto readEvents = [&] {
        for (; read < engine.Events.size(); ++read) {
            const BattleEvent& event = engine.Events[read];
            if (event.Type() == BtlEvtType::CreateEffect) {
                offer = ShippedTest::OfferedRows<RPGCmnCfg>(event);
            } else if (event.Type() == BtlEvtType::GameResult) {
                won = event.Holds<bool>(0) && event.Get<bool>(0);
            }
        }
    };
    Outcome outcome;
    for (int sent = 0; sent < kMaxCommands && !won; ++sent) {
        readEvents();
        if (won) {
            break;
        }
        if (iPlayer == Player::AtOnce) {
            engine.GoBattle();
            continue;
        }
        if (iPlayer == Player::Greedy && !offer.empty() && engine.RsrcGold() >= engine.NextEftCost()) {
            const RPGCmnCfg* row = BestOffer(offer, isEffect);
            proto::EffectInput pick;
            pick.set_effect_id(static_cast<uint32_t>(row->ID()));
            pick.set_is_rpg_effect(isEffect(row));
            const size_t before = engine.Events.size();
            engine.SelectEffect(pick);
            if (engine.Events.size() == before) {
                outcome.fault = true;
                offer.clear();
            }
            continue;
        }
        std::optional<ShippedTest::MoveCmd> move;
        if (iPlayer == Player::Greedy) {
            if (const auto best = ShippedTest::BestMergeMove(engine, {})) {
                move = best->move;
            }
        } else {
            const std::vector<ShippedTest::MoveCmd> moves = ShippedTest::LegalMoves(engine);
            if (!moves.empty()) {
                move = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
            }
        }
        if (!move) {
            engine.GoBattle();
            continue;
        }
        proto::ChessInput cmd;
        cmd.mutable_old_pos()->set_row_idx(static_cast<uint32_t>(move->oldRow));
        cmd.mutable_old_pos()->set_col_idx(static_cast<uint32_t>(move->oldCol));
        cmd.mutable_new_pos()->set_row_idx(static_cast<uint32_t>(move->newRow));
        cmd.mutable_new_pos()->set_col_idx(static_cast<uint32_t>(move->newCol));
        if (!engine.MoveChess(cmd)) {
            outcome.fault = true;
            engine.GoBattle();
        }
    }
    readEvents();
    if (gVerbose) {
        // Effects as "e<id>", passive skills as "s<id>", in the order bought.
        std::string bought;
        for (const RPGCmnCfg* row : engine.selEft) {
            bought += (isEffect(row) ? " e" : " s") + std::to_string(row->ID());
        }
        // The horde as it arrives: its pieces are the only ones created off the player's side.
        int64_t hordeAtk = 0;
        int64_t hordeHP = 0;
        int hordeCount = 0;
        std::string horde;
        for (const BattleEvent& event : engine.Events) {
            if (event.Type() == BtlEvtType::CreateChess && event.ExtraCount() == 3 && event.Holds<bool>(0) &&
                !event.GetBool(0) && event.Holds<int32_t>(1) && event.Holds<int32_t>(2)) {
                ++hordeCount;
                if (event.Source() != nullptr) horde += (horde.empty() ? "" : " ") + std::to_string(event.Source()->id);
                hordeAtk += event.GetInt(1);
                hordeHP += event.GetInt(2);
            }
        }
        std::fprintf(stderr,
                     "%s player %d seed %u: %s, %d bought%s, avatar attack %d, hit points %d, speed %d; "
                     "%d enemies (%s), attack %lld, hit points %lld\n",
                     CaseName(iCase).c_str(), static_cast<int>(iPlayer), iSeed, won.value_or(false) ? "won" : "lost",
                     engine.SelEftCnt(), bought.c_str(), engine.avatar->Atk(), engine.avatar->MaxHP(),
                     engine.avatar->Speed(), hordeCount, horde.c_str(), static_cast<long long>(hordeAtk),
                     static_cast<long long>(hordeHP));
    }
    for (const BattleEvent& event : engine.Events) {
        if (event.Type() == BtlEvtType::Debug) {
            outcome.fault = true;
        }
    }
    outcome.won = won.value_or(false);
    outcome.unfinished = !won.has_value();
    return outcome;
}

struct Options {
    uint32_t seeds = 120;
    unsigned threads = 3;
    std::vector<uint32_t> stages;
    bool strict = false;
    bool verbose = false;
    uint32_t restBonus = 0;
    // A folder holding Csv/ to read the tables from instead of the shipped ones.
    std::string assets;
};

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--seeds") {
            options.seeds = static_cast<uint32_t>(std::max(1L, std::strtol(value().c_str(), nullptr, 10)));
        } else if (arg == "--threads") {
            options.threads = static_cast<unsigned>(std::clamp(std::strtol(value().c_str(), nullptr, 10), 1L, 3L));
        } else if (arg == "--stages") {
            const std::string list = value();
            for (size_t at = 0; at < list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                const std::string id = list.substr(at, comma - at);
                options.stages.push_back(static_cast<uint32_t>(std::strtoul(id.c_str(), nullptr, 10)));
                at = comma + 1;
            }
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--rest-bonus") {
            options.restBonus = static_cast<uint32_t>(std::max(0L, std::strtol(value().c_str(), nullptr, 10)));
        } else if (arg == "--assets") {
            options.assets = value();
        } else if (arg == "--strict") {
            options.strict = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--seeds N] [--threads 1-3] [--stages id,id,...] [--assets DIR]\n"
                         "       [--rest-bonus N] [--verbose] [--strict]\n"
                         "unknown option %s\n",
                         argv[0], arg.c_str());
            std::exit(2);
        }
    }
    return options;
}

std::vector<Case> AllCases(const Options& iOptions) {
    std::vector<Case> cases;
    const auto wanted = [&](uint32_t iStage) {
        return iOptions.stages.empty() ||
               std::find(iOptions.stages.begin(), iOptions.stages.end(), iStage) != iOptions.stages.end();
    };
    for (uint32_t camp : {100u, 200u}) {
        for (uint32_t stage = camp; stage <= camp + 5; ++stage) {
            for (proto::StageDegree degree : {proto::SD_Eazy, proto::SD_Hard}) {
                if (wanted(stage)) {
                    cases.push_back({stage, degree});
                }
            }
        }
    }
    for (uint32_t stage = 1000; stage <= 1009; ++stage) {
        if (wanted(stage)) {
            cases.push_back({stage, proto::SD_Hard});
        }
    }
    if (wanted(10000)) {
        for (uint32_t avatar : {440u, 441u, 442u, 550u, 443u, 444u, 445u, 551u}) {
            cases.push_back({10000, proto::SD_Hard, avatar});
        }
    }
    return cases;
}


}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    gVerbose = options.verbose;
    gRestBonus = options.restBonus;
    Bench::UseShippedData("bench_balance", false);
    if (!options.assets.empty()) {
        Velmont::DataEnv::SetResourceRoot(options.assets);
    }
    Velmont::ConfigTables::InitAll();
    const std::vector<Case> cases = AllCases(options);
    // The game state and the text lookup are made on first use: once here, before the threads.
    GameParameter::Instance();
    PlayChess({100, proto::SD_Eazy}, Player::Greedy, 0);
    PlayChess({1000, proto::SD_Hard}, Player::Greedy, 0);
    PlayRpg({10000, proto::SD_Hard, 440}, Player::Greedy, 0);

    struct Job {
        size_t caseAt;
        Player player;
        uint32_t seed;
    };
    std::vector<Job> jobs;
    for (size_t c = 0; c < cases.size(); ++c) {
        for (Player player : kPlayers) {
            for (uint32_t seed = 1; seed <= options.seeds; ++seed) {
                jobs.push_back({c, player, seed});
            }
        }
    }
    std::vector<std::map<Player, Tally>> tallies(cases.size());
    std::mutex lock;
    std::atomic<size_t> next{0};
    std::vector<std::string> errors;
    const auto start = std::chrono::steady_clock::now();
    const auto work = [&] {
        for (size_t at = next++; at < jobs.size(); at = next++) {
            const Job& job = jobs[at];
            const Case& game = cases[job.caseAt];
            Outcome outcome;
            try {
                outcome = game.stage >= 10000 ? PlayRpg(game, job.player, job.seed)
                                              : PlayChess(game, job.player, job.seed);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> guard(lock);
                errors.push_back(CaseName(game) + " seed " + std::to_string(job.seed) + ": " + e.what());
                outcome.fault = true;
            }
            std::lock_guard<std::mutex> guard(lock);
            Tally& tally = tallies[job.caseAt][job.player];
            ++tally.games;
            tally.wins += outcome.won ? 1 : 0;
            tally.faults += outcome.fault ? 1 : 0;
            tally.unfinished += outcome.unfinished ? 1 : 0;
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < options.threads; ++t) {
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::string bonus =
        options.restBonus > 0 ? ", role-playing rest-step bonus " + std::to_string(options.restBonus) : "";
    std::printf("balance of the shipped tables: %u seeds per stage, degree and player, %u threads, %.1f s%s\n\n",
                options.seeds, options.threads, seconds, bonus.c_str());
    std::printf("%-26s %9s %9s %9s %s\n", "stage", "greedy", "careless", "at once", "target (greedy)");
    std::vector<std::string> missed;
    const auto target = [](const Case& iCase) -> std::string {
        if (iCase.stage >= 10000) {
            return ">= 50 %";
        }
        if (iCase.stage < 1000) {
            return iCase.degree == proto::SD_Hard ? "25-60 %" : ">= 70 %";
        }
        return "";
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& game = cases[c];
        std::map<Player, Tally>& tally = tallies[c];
        std::printf("%-26s %8.1f%% %8.1f%% %8.1f%% %s", CaseName(game).c_str(), tally[Player::Greedy].Rate(),
                    tally[Player::Careless].Rate(), tally[Player::AtOnce].Rate(), target(game).c_str());
        int faults = 0;
        int unfinished = 0;
        for (Player player : kPlayers) {
            faults += tally[player].faults;
            unfinished += tally[player].unfinished;
        }
        if (faults > 0 || unfinished > 0) {
            std::printf("  (%d games with faults, %d unfinished)", faults, unfinished);
        }
        std::printf("\n");
        const double greedy = tally[Player::Greedy].Rate();
        if (game.stage < 1000 && game.degree == proto::SD_Eazy && greedy < 70.0) {
            missed.push_back(CaseName(game) + ": greedy below 70 %");
        }
        if (game.stage < 1000 && game.degree == proto::SD_Hard && (greedy < 25.0 || greedy > 60.0)) {
            missed.push_back(CaseName(game) + ": greedy outside 25-60 %");
        }
        if (game.stage >= 10000 && greedy < 50.0) {
            missed.push_back(CaseName(game) + ": greedy below 50 %");
        }
        if (tally[Player::AtOnce].wins > 0) {
            missed.push_back(CaseName(game) + ": won by fighting at once");
        }
    }
    // Each run gets harder from its first stage to its last: the greedy rate of the first stage
    // above that of the last, for each camp and degree and for the wild run.
    const auto rateOf = [&](uint32_t iStage, proto::StageDegree iDegree) -> std::optional<double> {
        for (size_t c = 0; c < cases.size(); ++c) {
            if (cases[c].stage == iStage && cases[c].degree == iDegree) {
                return tallies[c][Player::Greedy].Rate();
            }
        }
        return std::nullopt;
    };
    const struct {
        uint32_t first, last;
        proto::StageDegree degree;
        const char* name;
    } runs[] = {{100, 105, proto::SD_Eazy, "camp 1 easy"}, {100, 105, proto::SD_Hard, "camp 1 hard"},
                {200, 205, proto::SD_Eazy, "camp 2 easy"}, {200, 205, proto::SD_Hard, "camp 2 hard"},
                {1000, 1009, proto::SD_Hard, "wild"}};
    for (const auto& run : runs) {
        const auto first = rateOf(run.first, run.degree);
        const auto last = rateOf(run.last, run.degree);
        if (first && last && *first <= *last) {
            missed.push_back(std::string(run.name) + ": the last stage is not harder than the first");
        }
    }
    for (const std::string& error : errors) {
        std::printf("error: %s\n", error.c_str());
    }
    std::printf("\n%s\n", missed.empty() ? "every target met" : "targets missed:");
    for (const std::string& line : missed) {
        std::printf("  %s\n", line.c_str());
    }
    return options.strict && (!missed.empty() || !errors.empty()) ? 1 : 0;
}
