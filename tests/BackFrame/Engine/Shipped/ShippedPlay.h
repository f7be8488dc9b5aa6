#pragma once

// Whole stages played on the shipped tables by commands alone, the way the story and wild
// screen sends them, with every command checked as it returns: no Debug event, no piece
// that was taken off the board still standing on a cell, the list and the cell of every
// piece agreeing, saves only at the end of a battle and holding the scenes read, and at
// most one result per battle with its values in their kinds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/BattleEvent.h"
#include "shared.pb.h"

namespace ShippedTest {

using Velmont::ChessGame::ChessEngine;

// The wild roster the tests play with: three characters and five buildings of the shipped
// tables, as the wild screen puts them into the input.
extern const std::vector<uint32_t> kWildCharas;
extern const std::vector<uint32_t> kWildBuildings;

// The input of a story stage, or of a wild stage with the roster above.
proto::GameInput StageInput(uint32_t iStageID, proto::StageDegree iDegree, uint32_t iSeed,
                            const std::vector<uint32_t>& iStageBuffs = {});

// One stage in progress: the engine, the player record it reads and saves, and the
// commands sent so far. Every command is checked against the engine's state and the events
// it appended; what is wrong goes to faults, each naming the command.
class Play {
public:
    explicit Play(const proto::GameInput& iInput);
    // The engine's record link points at this object.
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    ChessEngine& Engine() { return *engine_; }
    const ChessEngine& Engine() const { return *engine_; }
    const proto::UserData& Record() const { return record_; }
    int Saves() const { return saves_; }
    const std::vector<std::string>& Commands() const { return commands_; }
    const std::vector<std::string>& Faults() const { return faults_; }
    // The won flags of the GameResult events so far, in order.
    const std::vector<bool>& Results() const { return results_; }
    int Battles() const { return battles_; }
    // The scene ids of every DramaShow so far, in order, and the ids of the scenes shown
    // after a lost story stage (which are never saved).
    const std::vector<int32_t>& ScenesShown() const { return scenesShown_; }
    const std::vector<int32_t>& LostScenes() const { return lostScenes_; }

    // The commands. The bots only send commands the screen would send (legal moves, paid
    // cards with the cells the screen offers), so a refused or failing one is a fault.
    void Move(int32_t iOldRow, int32_t iOldCol, int32_t iNewRow, int32_t iNewCol);
    void GoBattle();
    void Build(int32_t iBuildingID, int32_t iSlot);
    void Supply(int32_t iSupplyID, const Velmont::CellList& iTargets);
    void SelectEffect(int32_t iEffectID);
    void RenewOffer();
    void Recall();

    // The current effect offer: the list of the last CreateEffect event (empty for its
    // empty form).
    const std::vector<const BuffConfig*>& Offer() const { return offer_; }

    // The cells of the current wave's leader and minions, as last announced.
    const Velmont::CellList& MarkedCells() const { return marked_; }

    // The events as lines, pieces named by the order in which they first appear, so that
    // two engines can be compared.
    std::vector<std::string> EventLog() const;

private:
    // What the saves are compared with after a command.
    struct SaveMark {
        int saves;
        size_t stories;
        size_t read;
        int battles;
    };
    // Sends one command and checks it; returns the number of events before it.
    size_t Run(const std::string& iCommand, const std::function<void()>& iCommandCall);
    bool Appended(size_t iMark, Velmont::BtlEvtType iType) const;
    void Check(const std::string& iCommand, const SaveMark& iBefore);
    void CheckPlacement(const std::string& iCommand);
    void CheckSaves(const std::string& iCommand, const SaveMark& iBefore);
    void CheckResult(const std::string& iCommand, size_t iAt);
    void Fault(const std::string& iCommand, const std::string& iWhat);

    proto::UserData record_;
    int saves_ = 0;
    std::unique_ptr<ChessEngine> engine_;
    std::vector<std::string> commands_;
    std::vector<std::string> faults_;
    std::vector<bool> results_;
    std::vector<int32_t> scenesShown_;
    std::vector<int32_t> lostScenes_;
    int battles_ = 0;
    // A result was announced and no recall followed: the stage is over.
    bool over_ = false;
    // Events checked so far.
    size_t checked_ = 0;
    std::vector<const BuffConfig*> offer_;
    Velmont::CellList marked_;
    // Whether each piece's last placement event put it on the board.
    std::map<const Velmont::ChessGame::CheBase*, bool> placed_;
};

// A player: sends one command per call.
class Bot {
public:
    virtual ~Bot() = default;
    virtual std::string Name() const = 0;
    virtual void Act(Play& ioPlay) = 0;
    // After a result: true when the bot sent another command (a recall), false when it is
    // done with the stage.
    virtual bool AfterResult(Play& ioPlay) {
        (void)ioPlay;
        return false;
    }
};

// Buys the first effect it can afford (after one fresh offer per wave), builds and ranks up
// what it can pay for, uses every ready card it can pay for on the first cells the screen
// offers, and otherwise makes the move that completes the largest group of equal pieces
// (characters first, the highest rank first), keeping its characters off the cells the
// wave will take; the wave comes when its steps run out. It fights now only when it has no
// legal move.
class GreedyBot final : public Bot {
public:
    std::string Name() const override { return "greedy"; }
    void Act(Play& ioPlay) override;

private:
    // The battle count at the last fresh offer: one per board phase.
    int renewedAtRound_ = -1;
};

// Fights every wave at once; after its first defeat it calls the wave back once and fights
// it at once again.
class RecklessBot final : public Bot {
public:
    std::string Name() const override { return "reckless"; }
    void Act(Play& ioPlay) override { ioPlay.GoBattle(); }
    bool AfterResult(Play& ioPlay) override;

private:
    bool recalled_ = false;
};

// Sends a random legal command each time: a move most often, else a build, rank-up or
// demolition, a card on random offered cells, an effect of the offer, a fresh offer, or a
// fight now. Its own generator, seeded per game, keeps it reproducible.
class RandomBot final : public Bot {
public:
    explicit RandomBot(uint32_t iSeed) : random_(iSeed) {}
    std::string Name() const override { return "random"; }
    void Act(Play& ioPlay) override;

private:
    int32_t Below(int32_t iCount);
    std::mt19937 random_;
};

// The legal moves of the board phase of any engine, in board order: every piece of the
// player with each cell within its range that it may move or swap to.
struct MoveCmd {
    int32_t oldRow;
    int32_t oldCol;
    int32_t newRow;
    int32_t newCol;
};
std::vector<MoveCmd> LegalMoves(Velmont::ChessGame::BaseEngine& ioEngine);

// The legal move that completes the largest group of equal pieces (characters first, the
// highest rank first), with the size of that group (1 or 2 when it merges nothing).
// Characters are kept off the avoided cells (the cells the wave will take), in the last
// three steps before the wave above any merge. None without legal moves.
struct MergeMove {
    MoveCmd move;
    size_t group;
};
std::optional<MergeMove> BestMergeMove(Velmont::ChessGame::BaseEngine& ioEngine, const Velmont::CellList& iAvoid);

// The building commands the engine carries out: a new building on an empty slot or a
// rank-up of a standing one that the wood pays for (demolitions not included).
struct BuildCmd {
    int32_t id;
    int32_t slot;
};
std::vector<BuildCmd> PaidBuilds(const ChessEngine& iEngine);

// One cell per target kind of the card, as the screen offers them, or none when a kind has
// no cell. The picker gets the number of offered cells and returns the index of the one to
// take.
std::optional<Velmont::CellList> SupplyTargets(ChessEngine& ioEngine, const Velmont::ChessGame::BaseSupply& iCard,
                                               const std::function<int32_t(int32_t)>& iPick);

// A card the player may use now: cooled down and paid for by the gold.
bool Usable(const ChessEngine& iEngine, const Velmont::ChessGame::BaseSupply& iCard);

// The first usable card that has a cell for each of its target kinds, with the first cells
// the screen offers; none when no card has.
struct SupplyUse {
    int32_t id;
    Velmont::CellList targets;
};
std::optional<SupplyUse> FirstUsableSupply(ChessEngine& ioEngine);

// What the bots read from the events: the rows a CreateEffect event offers (none for its
// empty form or an offer of other rows) and the cells an EnemyPosition event marks, the
// leaders' first.
template <class Row>
std::vector<const Row*> OfferedRows(const Velmont::BattleEvent& iCreateEffect) {
    using Rows = std::vector<const Row*>;
    return iCreateEffect.Holds<Rows>(0) ? iCreateEffect.Get<Rows>(0) : Rows{};
}
Velmont::CellList WaveCells(const Velmont::BattleEvent& iEnemyPosition);

// Plays until the bot is done after a result, or until iMaxCommands commands were sent.
void PlayOut(Play& ioPlay, Bot& ioBot, int iMaxCommands);

}  // namespace ShippedTest
