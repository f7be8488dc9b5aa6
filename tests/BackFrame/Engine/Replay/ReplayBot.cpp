/*
 * Plays whole games by sending commands through a ReplayRun, one bot for the story engine and one
 * for the role-playing engine. Each pass brings a Seen up to date from the engine's events, takes
 * the first choice that applies in a fixed order, sends it and starts over, so the next choice is
 * made on the state the command left. The order of the checks is therefore the bots' strategy, and
 * changing it changes the commands they send.
 */
#include "BackFrame/Engine/Replay/ReplayBot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "Config/BuffConfig.h"
#include "Config/RPGEftConfig.h"
#include "Config/RPGEftConfigMgr.h"

namespace ReplayTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

namespace {

// What the bots read from the events so far: the last offer, the cells the waiting wave
// will take and the results.
struct Seen {
    std::vector<const BuffConfig*> offer;
    std::vector<const RPGCmnCfg*> rpgOffer;
    CellList marked;
    std::vector<bool> results;
    // Events read so far.
    size_t read = 0;
};

// Continues at ioSeen.read, so an event is handled once per Seen and the caller must keep the same
// Seen for the whole game. Offers and marked cells are replaced by later events, while results
// pile up.
void Read(const BaseEngine& iEngine, Seen& ioSeen) {
    for (; ioSeen.read < iEngine.Events.size(); ++ioSeen.read) {
        const BattleEvent& event = iEngine.Events[ioSeen.read];
        switch (event.Type()) {
            case BtlEvtType::CreateEffect:
                // The same event is read as both row types; the story bot uses offer and the
                // role-playing bot rpgOffer.
                ioSeen.offer = ShippedTest::OfferedRows<BuffConfig>(event);
                ioSeen.rpgOffer = ShippedTest::OfferedRows<RPGCmnCfg>(event);
                break;
            case BtlEvtType::EnemyPosition:
                ioSeen.marked = ShippedTest::WaveCells(event);
                break;
            case BtlEvtType::GameResult:
                // A result whose first extra is not a bool counts as lost.
                ioSeen.results.push_back(event.Holds<bool>(0) && event.Get<bool>(0));
                break;
            default:
                break;
        }
    }
}

// Converts the helper's move into the replay command of the same name. The casts would turn a
// negative index into a huge one, so the cells must be real ones.
MoveCmd AsCommand(const ShippedTest::MoveCmd& iMove) {
    return MoveCmd{{static_cast<uint32_t>(iMove.oldRow), static_cast<uint32_t>(iMove.oldCol)},
                   {static_cast<uint32_t>(iMove.newRow), static_cast<uint32_t>(iMove.newCol)}};
}

std::vector<Pos> AsPositions(const CellList& iCells) {
    std::vector<Pos> positions;
    for (const Cell& cell : iCells) {
        positions.push_back({static_cast<uint32_t>(cell[0]), static_cast<uint32_t>(cell[1])});
    }
    return positions;
}

// Names the command about to be sent, hence the + 1: after 4 commands it gives "bot command 5".
std::string Where(const ReplayRun& iRun) { return "bot command " + std::to_string(iRun.CommandCount() + 1); }

}  // namespace

void PlayStoryBot(ReplayRun& ioRun, int iMaxCommands) {
    bool renewed = false;
    bool recalled = false;
    size_t resultsHandled = 0;
    Seen seen;
    for (int sent = 0; sent < iMaxCommands && !ioRun.Stopped(); ++sent) {
        // The cast is unchecked, so the run must hold a ChessEngine.
        ChessEngine& engine = static_cast<ChessEngine&>(ioRun.Engine());
        Read(engine, seen);
        // Comparing with resultsHandled answers a result once. A first loss sends a recall and
        // play goes on; a win, or whatever result follows the recall, ends the game.
        if (seen.results.size() > resultsHandled) {
            resultsHandled = seen.results.size();
            if (seen.results.back() || recalled) {
                return;
            }
            recalled = true;
            ioRun.Send(RecallCmd{}, Where(ioRun));
            continue;
        }
        if (!renewed && !engine.effects.empty()) {
            // Set before sending, so the renewal is tried once whatever comes of it.
            renewed = true;
            ioRun.Send(RenewCmd{}, Where(ioRun));
            continue;
        }
        if (!seen.offer.empty() && engine.RsrcIron() >= engine.EffectBuildingCost()) {
            ioRun.Send(EffectCmd{static_cast<uint32_t>(seen.offer.front()->ID()), false}, Where(ioRun));
            continue;
        }
        if (const std::vector<ShippedTest::BuildCmd> builds = ShippedTest::PaidBuilds(engine); !builds.empty()) {
            ioRun.Send(BuildCmd{static_cast<uint32_t>(builds.front().id), static_cast<uint32_t>(builds.front().slot)},
                       Where(ioRun));
            continue;
        }
        if (const std::optional<ShippedTest::SupplyUse> use = ShippedTest::FirstUsableSupply(engine)) {
            ioRun.Send(SupplyCmd{static_cast<uint32_t>(use->id), AsPositions(use->targets)}, Where(ioRun));
            continue;
        }
        const std::optional<ShippedTest::MergeMove> best = ShippedTest::BestMergeMove(engine, seen.marked);
        // Fights when no merge is left, or when a group below 3 is the best on offer with at most
        // 2 steps remaining. A group of 2 with 3 steps left is still moved, and so is one with no
        // characters in play, whatever the steps.
        if (!best || (best->group < 3 && engine.RestStep() <= 2 && !engine.allCharas.empty())) {
            ioRun.Send(BattleCmd{}, Where(ioRun));
            continue;
        }
        ioRun.Send(AsCommand(best->move), Where(ioRun));
    }
}

void PlayRpgBot(ReplayRun& ioRun, int iMaxCommands) {
    bool started = false;
    const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
    Seen seen;
    for (int sent = 0; sent < iMaxCommands && !ioRun.Stopped(); ++sent) {
        RPGEngine& engine = static_cast<RPGEngine&>(ioRun.Engine());
        // The bot stops once the fight has begun and does not look at the results.
        if (engine.fightStarted) {
            return;
        }
        if (!started) {
            started = true;
            // The opening pass sends two commands but counts as one, so a limit of 10 can send 11.
            // Read runs only afterwards and so picks up the events of both.
            ioRun.Send(AwardCmd{Stock::Gold, 50}, Where(ioRun));
            ioRun.Send(RenewCmd{}, Where(ioRun));
            continue;
        }
        Read(engine, seen);
        if (!seen.rpgOffer.empty() && engine.RsrcGold() >= engine.NextEftCost()) {
            const RPGCmnCfg* row = seen.rpgOffer.front();
            // An id alone does not tell which table a row comes from, so the row's address is
            // compared with the effect table's own. Contains guards the Get.
            const bool rpg =
                effects.Contains(row->ID()) && static_cast<const RPGCmnCfg*>(&effects.Get(row->ID())) == row;
            ioRun.Send(EffectCmd{static_cast<uint32_t>(row->ID()), rpg}, Where(ioRun));
            continue;
        }
        const std::optional<ShippedTest::MergeMove> best = ShippedTest::BestMergeMove(engine, seen.marked);
        // Merges as long as one is found, however small its group, and asks for the battle only
        // when none is left.
        if (!best) {
            ioRun.Send(BattleCmd{}, Where(ioRun));
            continue;
        }
        ioRun.Send(AsCommand(best->move), Where(ioRun));
    }
}

}  // namespace ReplayTest
