/*
 * Plays seeded games of random legal and illegal commands against an engine and checks how it
 * takes each one. PlayStress picks the runner for the engine's kind; Runner::Run builds the
 * engine, sends commands until the result, then some that come too late. The derived runner makes
 * each command as a Cmd with its call, its expected effect and its replay form, and Execute sends
 * and checks it. What the runners know of offers, marked cells and results comes from the engine's
 * events, so CheckNewEvents must run before the next command is chosen. The first fault stops the
 * game.
 */
#include "BackFrame/Engine/Stress/StressPlay.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <variant>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/MtRandomSource.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/Shipped/ShippedPlay.h"
#include "BackFrame/Engine/Stress/EngineInvariants.h"
#include "BackFrame/Engine/Stress/EventCatalogue.h"
#include "Config/BuffConfig.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/RPGEftConfig.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/SkillConfig.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageConfig.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfig.h"

namespace StressTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

namespace {

// The shipped draw source, counting its draws: a refused command must draw nothing.
class CountingSource final : public RandomSource {
public:
    explicit CountingSource(int32_t iSeed) : inner_(iSeed) {}
    // The draw is counted before it is made, so Execute sees a refused command that drew even if
    // the result went unused.
    int32_t Next(int32_t iMin, int32_t iMax) override {
        ++draws;
        return inner_.Next(iMin, iMax);
    }
    // Read through Runner::source_ before and after each command; only the difference matters, so
    // it is never set back to zero.
    int64_t draws = 0;

private:
    MtRandomSource inner_;
};

// Coordinates no board has: past the last row or column, the building column marker, and
// what a negative or huge number sent as unsigned becomes.
constexpr uint32_t kMinusOne = 0xFFFFFFFFu;
// 2^31, what -2147483648 becomes as unsigned. Pos takes it as the border from which a value is
// shown as negative.
constexpr uint32_t kMostNegative = 0x80000000u;
// 2^31 - 1, the largest value that fits an int32_t. The id checks below compare with it before
// they cast an id to signed.
constexpr uint32_t kLargest = 0x7FFFFFFFu;

// Shows a coordinate as the signed number it stands for: 0xFFFFFFFF gives 4294967295 - 4294967296
// = -1, while 7 stays 7. The subtraction is done in 64 bits because 2^32 does not fit in 32.
std::string Pos(uint32_t iRow, uint32_t iCol) {
    const auto text = [](uint32_t iValue) {
        return iValue >= kMostNegative ? std::to_string(static_cast<int64_t>(iValue) - (int64_t{1} << 32))
                                       : std::to_string(iValue);
    };
    return "(" + text(iRow) + "," + text(iCol) + ")";
}

std::string Why(const std::string& iWhy) { return iWhy.empty() ? "" : " (" + iWhy + ")"; }

// Compares addresses, so it counts this very object and not others with the same id. A result of 1
// means that it is listed exactly once.
template <class List, class T>
size_t CountOf(const List& iList, const T* iItem) {
    return static_cast<size_t>(std::count(iList.begin(), iList.end(), iItem));
}

// The camp the role-playing entry panel gives an avatar.
proto::Camp AvatarCamp(int32_t iAvatarID) {
    // The range test binds first, so 443, 444, 445 and 551 get the one camp and every other id the
    // other.
    return (iAvatarID >= 443 && iAvatarID <= 445) || iAvatarID == 551 ? proto::Cp_GodOfDeath
                                                                       : proto::Cp_BloodyKnight;
}

// The rows of the offer a CreateEffect event announces.
template <class Row>
void TakeOffer(const BattleEvent& iEvent, std::vector<const Row*>& oOffer) {
    // The new offer replaces the old one in whole. A CreateEffect event whose first extra is no
    // list of such rows empties it, so no row of an earlier offer is picked as if it were still
    // announced. Events of other types leave it alone.
    if (iEvent.Type() == BtlEvtType::CreateEffect) {
        oOffer = iEvent.Holds<std::vector<const Row*>>(0) ? iEvent.Get<std::vector<const Row*>>(0)
                                                          : std::vector<const Row*>{};
    }
}

using ShippedTest::LegalMoves;
using ShippedTest::MoveCmd;
using Cells = std::vector<std::pair<uint32_t, uint32_t>>;

// Why the replay runner cannot send the command to the engine (the engine's screen sends
// no such command), or none when it can.
std::optional<std::string> UnsentByReplay(const ReplayTest::Command& iCommand, EngineKind iKind) {
    // The training kind is tested first and lets moves alone through. For role-playing only build,
    // supply and recall are held back; a story or wild stage has no such limit, so each of its
    // commands gives none.
    const bool move = std::holds_alternative<ReplayTest::MoveCmd>(iCommand);
    if (iKind == EngineKind::Training && !move) {
        return "the training screen sends only moves";
    }
    if (iKind == EngineKind::RPG &&
        (std::holds_alternative<ReplayTest::BuildCmd>(iCommand) ||
         std::holds_alternative<ReplayTest::SupplyCmd>(iCommand) ||
         std::holds_alternative<ReplayTest::RecallCmd>(iCommand))) {
        // The command's text starts with its word, so what stands before the first space names it.
        // A text without a space is kept whole, since a length of npos takes all the rest.
        const std::string text = CommandText(iCommand);
        return "the role-playing screen sends no " + text.substr(0, text.find(' '));
    }
    return std::nullopt;
}

// The file format writes the command as a line that reads back as the same command.
bool Writable(const ReplayTest::Command& iCommand) {
    try {
        // The line is put into the smallest file the parser is given here, an empty input section
        // and one command, so a failure is down to the command itself.
        const ReplayTest::Replay line =
            ReplayTest::ParseReplay("[input]\n[commands]\n" + CommandText(iCommand) + "\n", "one command");
        // Parsing without an error is not enough: a number that came back changed, or a line read
        // as nothing, must count as unwritable too.
        return line.commands.size() == 1 && line.commands.front() == iCommand;
    } catch (const ReplayTest::ReplayError&) {
        return false;
    }
}

// What a command must do: be refused without a trace, be carried out, or either (commands
// whose effect the engine decides, checked only for the invariants); or throw without a
// trace (a row id that names no row, which is the caller's error).
enum class Expect { Refused, Acts, Either, Throws };

// One command ready to be sent. expect decides what Execute checks, while legal only labels the
// command and picks the counter it goes to. The two are independent: a purchase no screen would
// send can be marked illegal and still be expected to act.
struct Cmd {
    Cmd() = default;
    Cmd(std::string iText, bool iLegal, Expect iExpect, std::function<bool()> iRun,
        std::optional<ReplayTest::Command> iReplay = std::nullopt, std::string iStandIn = "")
        : text(std::move(iText)),
          legal(iLegal),
          expect(iExpect),
          run(std::move(iRun)),
          replay(std::move(iReplay)),
          standIn(std::move(iStandIn)) {}

    std::string text;
    bool legal = false;
    Expect expect = Expect::Either;
    // Sends the command; true when the engine carried it out.
    std::function<bool()> run;
    // The replay command that sends the same, or one the engine treats alike, with the
    // reason in standIn; none for the set-up.
    std::optional<ReplayTest::Command> replay;
    // Empty when the replay command is the very one that was sent. Otherwise Remember writes it as
    // a note beside the command, so a reader knows that the two differ and why this makes no
    // difference to the engine.
    std::string standIn;
};

// Plays one game and owns its outcome. The derived classes supply the engine and choose the
// commands; sending, checking and recording are done here alike for all engines. Run may be called
// once only, because Finish moves the outcome out.
class Runner {
public:
    // random_ chooses the commands and is apart from the engine's own draw source, so choosing
    // never shifts the engine's draws. Both start from the game's values, so the same game with
    // the same cap is played the same way again.
    explicit Runner(const StressGame& iGame)
        : game_(iGame), record_(iGame.record), random_(iGame.seed * 2654435761u + 0x5EEDu) {
        out_.replay.input = iGame.input;
        // A record that serialises to no bytes holds nothing to replay, so the replay is then left
        // without one.
        if (iGame.record.ByteSizeLong() > 0) {
            out_.replay.record = iGame.record;
        }
    }
    virtual ~Runner() = default;
    // The player link and the commands' closures capture this, so those of a copy would still act
    // on the first runner.
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Goes through the set-up, up to iMaxCommands random commands, the finishing commands if there
    // is no result yet, and the late commands. A fault in any of them leads straight to Finish, so
    // later commands never run on an engine already known to be wrong.
    StressOutcome Run(int iMaxCommands) {
        auto source = std::make_unique<CountingSource>(static_cast<int32_t>(game_.input.rand_seed()));
        // Taken before the move, which leaves the unique_ptr empty. The source then belongs to the
        // setup handed to the engine, and this pointer serves only to read the count.
        source_ = source.get();
        EngineSetup setup;
        setup.Random = std::move(source);
        // The engine gets a reference to the runner's own copy, so what it writes there changes
        // neither the caller's game nor the starting record kept in the replay.
        setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record_; }, [this] { ++saves_; }};
        // Stands for the set-up as command #0, so that faults found there have a text and a
        // number. Its run is empty and must not be called.
        const Cmd setUp{"set-up of " + game_.name, true, Expect::Acts, {}};
        out_.commands.push_back("#0 " + setUp.text);
        try {
            Build(std::move(setup));
            // Set only once Build has returned. Finish reads the engine's events under this flag,
            // and after a constructor that threw there is no engine to ask.
            built_ = true;
        } catch (const std::exception& e) {
            Fault(0, setUp, std::string("the set-up threw: ") + e.what());
            out_.replayNotes.push_back("the fault is in the set-up");
            return Finish();
        }
        // The set-up's event types take entry 0, so entry k belongs to replay command k, counted
        // from 1.
        out_.replayEvents.push_back(EngineTest::TypesSince(Engine().Events, 0));
        // Comes before the invariants, because it records the marked cells that CheckInvariants
        // compares the waiting enemies with. It also hands the runner its first offer, if the
        // set-up announced one.
        CheckNewEvents(0, setUp);
        CheckInvariants(0, setUp);
        if (!out_.faults.empty()) {
            out_.replayNotes.push_back("the fault is in the set-up");
            return Finish();
        }

        // Legal and illegal commands count alike toward the cap. The set-up does not.
        for (int sent = 0; sent < iMaxCommands && !Ended(); ++sent) {
            if (!Execute(NextCommand())) {
                return Finish();
            }
        }
        if (!Ended()) {
            // Must be set before the finishing commands: ChessRunner::OnResult reads it and from
            // then on takes a defeat as final. Without it a defeat could still be kept open for a
            // recall and the stage would go on.
            out_.capReached = true;
            for (int sent = 0; sent < kFinishCommands && !Ended(); ++sent) {
                const std::optional<Cmd> command = Finisher();
                // With no command that helps, play stops here and the check below reports the
                // missing result as a fault.
                if (!command) {
                    break;
                }
                if (!Execute(*command)) {
                    return Finish();
                }
            }
            if (!Ended()) {
                // The list of commands includes the set-up, so one is taken off: 301 entries mean
                // that 300 commands were sent and that the last is #300.
                Fault(out_.commands.size() - 1, Cmd{"the end of play", true, Expect::Acts, {}},
                      "the stage has no final result after " + std::to_string(out_.commands.size() - 1) +
                          " commands");
                return Finish();
            }
        }
        // Whatever comes after the result is refused.
        const int after = 4 + Below(5);
        // Below(5) gives 0 to 4, so 4 to 8 late commands are sent, fewer if one of them faults.
        for (int sent = 0; sent < after; ++sent) {
            if (!Execute(AfterEndCommand())) {
                break;
            }
        }
        return Finish();
    }

protected:
    // Commands sent to end a stage that random play did not end.
    static constexpr int kFinishCommands = 400;

    virtual void Build(EngineSetup iSetup) = 0;
    // May be called only after Build has returned, since the engine does not exist before that.
    virtual BaseEngine& Engine() = 0;
    virtual Cmd NextCommand() = 0;
    // Called only once Ended is true. The answer is still sent through Execute, so the expectation
    // it carries must fit an engine that already has its result.
    virtual Cmd AfterEndCommand() = 0;
    // A command that brings the end nearer, or none when nothing can.
    virtual std::optional<Cmd> Finisher() = 0;
    // Any result ends play unless an override holds it back by not calling this version. won is
    // set here alone, so it tells of the final result and not of a defeat that was recalled.
    virtual void OnResult(bool iWon) {
        out_.won = iWon;
        over_ = true;
    }
    // Called for each new event after the result and mark handling, so an override sees those
    // already up to date.
    virtual void OnEvent(const BattleEvent& iEvent) { static_cast<void>(iEvent); }
    bool Ended() const { return over_; }

    int32_t Below(int32_t iCount) {
        // Gives 0 to iCount - 1. For a count of 1 or less it gives 0 without using up a number,
        // which also covers an empty range. The standard leaves the distribution's method to the
        // library, so one seed may play differently under another standard library.
        return iCount <= 1 ? 0 : std::uniform_int_distribution<int32_t>(0, iCount - 1)(random_);
    }
    // Below(100) gives 0 to 99, so Chance(30) holds for 0 to 29, Chance(0) never and Chance(100)
    // always.
    bool Chance(int32_t iPercent) { return Below(100) < iPercent; }
    // The list must not be empty: Below would give 0 and at would throw. The result refers into
    // the list, so it has to be used or copied while the list still lives.
    template <class T>
    const T& Pick(const std::vector<T>& iList) {
        return iList.at(static_cast<size_t>(Below(static_cast<int32_t>(iList.size()))));
    }

    // A position in the event queue. Whatever stands at or after it was appended since it was
    // taken.
    size_t Mark() { return Engine().Events.size(); }
    bool AppendedSince(size_t iMark, BtlEvtType iType) {
        return EngineTest::CountSince(Engine().Events, iMark, iType) != 0;
    }
    // Runs iCall and tells whether it appended an event of the type.
    std::function<bool()> Marked(BtlEvtType iType, std::function<void()> iCall) {
        // The wrapped engine calls report nothing that is used here, so the event they append is
        // the sign that they acted. The mark is taken when the command runs, not when it is made,
        // so earlier events of the same type are not mistaken for its own.
        return [this, iType, call = std::move(iCall)] {
            const size_t mark = Mark();
            call();
            return AppendedSince(mark, iType);
        };
    }

    // A piece of the player's lists, which a screen lets the player drag.
    bool Draggable(const CheBase* iPiece) {
        // The piece must stand exactly once in the player's list for its kind, so an enemy
        // character fails although it is a character too. A piece that is neither character nor
        // resource is never draggable.
        if (const CheChara* chara = iPiece->AsChara()) {
            return CountOf(Engine().allCharas, chara) == 1;
        }
        if (const CheRsrc* rsrc = iPiece->AsRsrc()) {
            return CountOf(Engine().allRsrcs, rsrc) == 1;
        }
        return false;
    }

    Cmd Move(uint32_t iOldRow, uint32_t iOldCol, uint32_t iNewRow, uint32_t iNewCol, bool iLegal, Expect iExpect,
             const std::string& iWhy = "") {
        // The input is built at once and captured by value, so the command stays the same however
        // the caller's variables change. Cells are unsigned so that coordinates off the board can
        // be sent as well.
        const proto::ChessInput input = EngineTest::MoveCommand(iOldRow, iOldCol, iNewRow, iNewCol);
        return Cmd{"MoveChess " + Pos(iOldRow, iOldCol) + " -> " + Pos(iNewRow, iNewCol) + Why(iWhy), iLegal, iExpect,
                   [this, input] { return Engine().MoveChess(input); },
                   ReplayTest::MoveCmd{{iOldRow, iOldCol}, {iNewRow, iNewCol}}};
    }
    // For cells taken from the board, which are signed there. A negative one would wrap in the
    // cast, -1 becoming 4294967295, so coordinates off the board go through the other overload.
    Cmd Move(const MoveCmd& iMove, bool iLegal, Expect iExpect, const std::string& iWhy = "") {
        return Move(static_cast<uint32_t>(iMove.oldRow), static_cast<uint32_t>(iMove.oldCol),
                    static_cast<uint32_t>(iMove.newRow), static_cast<uint32_t>(iMove.newCol), iLegal, iExpect, iWhy);
    }
    // A move the screen lets the player make, or the fight now when there is none.
    Cmd MoveOrFight() {
        // Asked anew for every command, since each move can change which others are legal.
        const std::vector<MoveCmd> moves = LegalMoves(Engine());
        return moves.empty() ? GoBattle(true, Expect::Acts) : Move(Pick(moves), true, Expect::Acts);
    }
    // A move the screen would let the player make in a board phase, sent when the engine
    // must refuse it; an illegal move when there is none.
    Cmd RefusedMove() {
        const std::vector<MoveCmd> moves = LegalMoves(Engine());
        return moves.empty() ? IllegalMove() : Move(Pick(moves), false, Expect::Refused);
    }

    // Counts as carried out when a BattleData event appears. The steps in the text are those left
    // when the command was made, which helps in reading a transcript.
    Cmd GoBattle(bool iLegal, Expect iExpect) {
        return Cmd{"GoBattle with " + std::to_string(Engine().restStep) + " steps left", iLegal, iExpect,
                   Marked(BtlEvtType::BattleData, [this] { Engine().GoBattle(); }), ReplayTest::BattleCmd{}};
    }
    // Counts as carried out when a GameStage event appears.
    Cmd Recall(bool iLegal, Expect iExpect) {
        return Cmd{"RecallGame", iLegal, iExpect, Marked(BtlEvtType::GameStage, [this] { Engine().RecallGame(); }),
                   ReplayTest::RecallCmd{}};
    }

    uint32_t OnBoardRow() { return static_cast<uint32_t>(Below(Engine().rowCount)); }
    uint32_t OnBoardCol() { return static_cast<uint32_t>(Below(Engine().colCount)); }
    // iRow tells whether a row or a column is wanted, as the first value is the count for that
    // side. With 6 rows and 5 columns, OffBoard(true) may give 6, the first row past the end, or
    // 11, which is past both sides.
    uint32_t OffBoard(bool iRow) {
        const BaseEngine& engine = Engine();
        const std::vector<uint32_t> values = {
            static_cast<uint32_t>(iRow ? engine.rowCount : engine.colCount),
            static_cast<uint32_t>(engine.rowCount + engine.colCount),
            static_cast<uint32_t>(BuildingSlotColumn),
            kMinusOne,
            kMinusOne - 1,
            kMostNegative,
            kLargest};
        return Pick(values);
    }

    // A move the engine must refuse: off the board, from an empty cell, onto its own cell,
    // beyond the piece's range, of a pinned piece or onto one, of a piece that is not the
    // player's, onto a locked cell, from a building slot.
    Cmd IllegalMove() {
        BaseEngine& engine = Engine();
        // Each cell goes into exactly one list. A locked cell counts as locked only while nothing
        // stands on it; with a piece on it, it is listed by that piece.
        std::vector<Cell> pieces, empties, locked, strangers;
        for (int32_t r = 0; r < engine.rowCount; ++r) {
            for (int32_t c = 0; c < engine.colCount; ++c) {
                const ChessTile& tile = engine.GetTile(r, c);
                if (tile.Chess == nullptr) {
                    (tile.locked ? locked : empties).push_back({r, c});
                } else if (Draggable(tile.Chess)) {
                    pieces.push_back({r, c});
                } else {
                    strangers.push_back({r, c});
                }
            }
        }
        // A kind that has no fitting cell on this board breaks out of the switch and another is
        // drawn. After eight misses the move below the loop is used, which needs nothing from the
        // board.
        for (int tries = 0; tries < 8; ++tries) {
            switch (Below(8)) {
                case 0: {
                    uint32_t cells[4] = {OnBoardRow(), OnBoardCol(), OnBoardRow(), OnBoardCol()};
                    // The array holds old row, old column, new row, new column, so an even index
                    // is a row. With which = 2 the new row is replaced and the other three stay on
                    // the board.
                    const int which = Below(4);
                    cells[which] = OffBoard(which % 2 == 0);
                    // Now and then a second coordinate is replaced. It may be the same one again,
                    // which still leaves one off the board.
                    if (Chance(30)) {
                        const int other = Below(4);
                        cells[other] = OffBoard(other % 2 == 0);
                    }
                    return Move(cells[0], cells[1], cells[2], cells[3], false, Expect::Refused, "off the board");
                }
                case 1:
                    if (!empties.empty()) {
                        // The target is any cell, this one included; the empty start is reason
                        // enough for the refusal.
                        const Cell from = Pick(empties);
                        return Move({from[0], from[1], static_cast<int32_t>(OnBoardRow()),
                                     static_cast<int32_t>(OnBoardCol())},
                                    false, Expect::Refused, "from an empty cell");
                    }
                    break;
                case 2:
                    if (!pieces.empty()) {
                        const Cell at = Pick(pieces);
                        return Move({at[0], at[1], at[0], at[1]}, false, Expect::Refused, "onto its own cell");
                    }
                    break;
                case 3:
                    if (!pieces.empty()) {
                        const Cell from = Pick(pieces);
                        const int32_t range = engine.GetTile(from[0], from[1]).Chess->FinalRange();
                        std::vector<Cell> far;
                        for (int32_t r = 0; r < engine.rowCount; ++r) {
                            for (int32_t c = 0; c < engine.colCount; ++c) {
                                // The distance is counted in steps along rows and columns. With
                                // range 2 from (1,1), the cell (2,2) is 1 + 1 = 2 away and in
                                // reach, while (3,2) is 2 + 1 = 3 away and goes into the list.
                                if (std::abs(r - from[0]) + std::abs(c - from[1]) > range) {
                                    far.push_back({r, c});
                                }
                            }
                        }
                        // Empty when the range covers the whole board, and then another kind is
                        // tried.
                        if (!far.empty()) {
                            const Cell to = Pick(far);
                            return Move({from[0], from[1], to[0], to[1]}, false, Expect::Refused, "beyond its range");
                        }
                    }
                    break;
                case 4: {
                    // A pinned piece cannot move, and nothing can be swapped with one.
                    std::vector<MoveCmd> pinned;
                    for (const Cell& at : pieces) {
                        CheBase* piece = engine.GetTile(at[0], at[1]).Chess;
                        for (const Cell& to : pieces) {
                            CheBase* other = engine.GetTile(to[0], to[1]).Chess;
                            // The piece to be moved is judged by FinalRange() and the one it would
                            // be swapped with by its range field. Equal cells are skipped, as a
                            // move onto its own cell is a case of its own.
                            if (at != to && (piece->FinalRange() == 0 || other->range == 0)) {
                                pinned.push_back({at[0], at[1], to[0], to[1]});
                            }
                        }
                        // A piece that cannot move is also sent to one empty cell drawn at random,
                        // so the refusal is tried without any swap.
                        if (piece->FinalRange() == 0 && !empties.empty()) {
                            const Cell to = Pick(empties);
                            pinned.push_back({at[0], at[1], to[0], to[1]});
                        }
                    }
                    if (!pinned.empty()) {
                        return Move(Pick(pinned), false, Expect::Refused, "a pinned piece");
                    }
                    break;
                }
                case 5:
                    if (!locked.empty() && !pieces.empty()) {
                        const Cell from = Pick(pieces);
                        const Cell to = Pick(locked);
                        // With Either, only the events and the invariants are checked, not whether
                        // the move went through.
                        return Move({from[0], from[1], to[0], to[1]}, false, Expect::Either, "onto a locked cell");
                    }
                    break;
                case 6:
                    if (!strangers.empty()) {
                        const Cell from = Pick(strangers);
                        return Move({from[0], from[1], static_cast<int32_t>(OnBoardRow()),
                                     static_cast<int32_t>(OnBoardCol())},
                                    false, Expect::Refused, "a piece that is not the player's");
                    }
                    break;
                default:
                    // Needs none of the lists, so this kind is never skipped.
                    return Move(OnBoardRow(), static_cast<uint32_t>(BuildingSlotColumn), OnBoardRow(),
                                OnBoardCol(), false, Expect::Refused, "from a building slot");
            }
        }
        return Move(OffBoard(true), OnBoardCol(), OnBoardRow(), OnBoardCol(), false, Expect::Refused,
                    "off the board");
    }

    // Sends the command and checks it; false when the game must stop.
    bool Execute(const Cmd& iCommand) {
        // The set-up holds entry 0, so the first command sent is #1. The number is also the
        // command's index in out_.commands, which Remember stores in replayFrom.
        const size_t index = out_.commands.size();
        out_.commands.push_back("#" + std::to_string(index) + (iCommand.legal ? " " : " [illegal] ") + iCommand.text);
        // The conditional names one of the two counters and that one goes up. The set-up does not
        // pass through here and is counted in neither.
        ++(iCommand.legal ? out_.legalCommands : out_.illegalCommands);
        // Faults are told by the growth of this list, so any check below can add one without
        // reporting back.
        const size_t faultsBefore = out_.faults.size();
        const bool traceless = iCommand.expect == Expect::Refused || iCommand.expect == Expect::Throws;
        Fingerprint before;
        if (traceless) {
            // Has to be taken before the command runs. Other commands may rightly change the
            // engine, so they are not compared.
            before = TakeFingerprint(Engine());
        }
        const int64_t draws = source_->draws;
        const size_t mark = Mark();
        bool acted = false;
        bool threw = false;
        try {
            acted = iCommand.run();
        } catch (const std::exception& e) {
            // Returns before the other checks, so new events and invariants are not examined after
            // an exception nobody expected. The command is still remembered, with its fault, so
            // that the replay leads up to it.
            if (iCommand.expect != Expect::Throws) {
                Fault(index, iCommand, std::string("an exception left the command: ") + e.what());
                Remember(index, iCommand, mark, false, true);
                return false;
            }
            // Goes on to the checks below: a command that is meant to throw must also draw nothing
            // and change nothing.
            threw = true;
        } catch (...) {
            // Anything thrown that is not a std::exception is a fault, even for a command that is
            // expected to throw.
            Fault(index, iCommand, "an unknown exception left the command");
            Remember(index, iCommand, mark, false, true);
            return false;
        }
        // Runs ahead of CheckInvariants because it brings the marked cells up to date. It is also
        // where a result sets over_, which Run looks at before the next command.
        CheckNewEvents(index, iCommand);
        if (iCommand.expect == Expect::Throws && !threw) {
            Fault(index, iCommand, "the command did not fail");
        }
        // A command with Either goes through neither branch, so acted does not matter for it.
        if (traceless) {
            if (acted) {
                Fault(index, iCommand, "the engine carried out a command it must refuse");
            }
            // Compared apart from the fingerprint: a single extra draw would alter every later
            // random choice even if nothing else about the engine had changed.
            if (source_->draws != draws) {
                Fault(index, iCommand, "a refused command drew " + std::to_string(source_->draws - draws) + " times");
            }
            const std::string change = FingerprintChange(before, TakeFingerprint(Engine()));
            if (!change.empty()) {
                Fault(index, iCommand, "a refused command changed the engine: " + change);
            }
        } else if (iCommand.expect == Expect::Acts && !acted) {
            Fault(index, iCommand, "the engine refused a command it must carry out");
        }
        CheckInvariants(index, iCommand);
        const bool faulted = out_.faults.size() != faultsBefore;
        // Comes after all the checks, because a command that faulted is treated differently in the
        // replay from one that was refused as it should be.
        Remember(index, iCommand, mark, threw, faulted);
        return !faulted;
    }

    // Adds the command to the game's replay, or notes why it is left out or ends the replay.
    void Remember(size_t iIndex, const Cmd& iCommand, size_t iMark, bool iThrew, bool iFaulted) {
        // Once a command with an effect could not be put into the replay, the commands after it
        // would meet another board, so nothing more is added.
        if (!out_.replayWhole) {
            return;
        }
        const std::string label = "#" + std::to_string(iIndex) + " [" + iCommand.text + "]";
        const std::optional<std::string> unsent = iCommand.replay
                                                      ? UnsentByReplay(*iCommand.replay, Engine().Kind())
                                                      : std::optional<std::string>("the replay has no such command");
        // True only if the checks passed. A command that ought to leave no trace but faulted may
        // have changed something, so it cannot be left out quietly.
        const bool traceless =
            !iFaulted && (iCommand.expect == Expect::Refused || iCommand.expect == Expect::Throws);
        if (unsent) {
            // A command without a trace leaves the engine as if it had never been sent, so the
            // replay stays true without it.
            if (traceless) {
                out_.replayNotes.push_back(label + " is left out: " + *unsent + ", and it left no trace");
                return;
            }
            // This one may have changed the engine and cannot be replayed, so the replay has to
            // end here. On a role-playing stage, for example, the first RecallGame that acts ends
            // it.
            out_.replayWhole = false;
            out_.replayNotes.push_back("the replay ends before " + label + ": " + *unsent);
            return;
        }
        if (iThrew && !iFaulted) {
            out_.replayNotes.push_back(label + " is left out: it threw without a trace, and a replay stops there");
            return;
        }
        const ReplayTest::Command& replay = *iCommand.replay;
        const std::string& standIn = iCommand.standIn;
        out_.replay.commands.push_back(replay);
        // Kept in step with the command list, so a replay can be compared command by command with
        // what happened in play.
        out_.replayEvents.push_back(EngineTest::TypesSince(Engine().Events, iMark));
        // The two numberings part as soon as a command is left out. If #3 is missing, replay
        // command 3 came from #4, and replayFrom[2] holds 4.
        out_.replayFrom.push_back(iIndex);
        // Read after the command was added, so the numbers in the notes start at 1.
        const std::string number = "replay command " + std::to_string(out_.replay.commands.size());
        if (!standIn.empty()) {
            out_.replayNotes.push_back(number + " \"" + CommandText(replay) + "\" stands for " + label + ": " +
                                       standIn);
        }
        if (iFaulted) {
            out_.replayNotes.push_back("the fault is at " + number + ", " + label);
        }
    }

    // Only records; it never stops the game. The name and seed are in every text so that a fault
    // can be traced to its game even when it is read alone.
    void Fault(size_t iIndex, const Cmd& iCommand, const std::string& iWhat) {
        out_.faults.push_back(game_.name + ", seed " + std::to_string(game_.seed) + ", command #" +
                              std::to_string(iIndex) + " [" + (iCommand.legal ? "" : "illegal: ") + iCommand.text +
                              "]: " + iWhat);
    }

    void CheckInvariants(size_t iIndex, const Cmd& iCommand) {
        for (const std::string& fault : InvariantFaults(Engine())) {
            Fault(iIndex, iCommand, fault);
        }
        // The enemies waiting off the board are the ones whose cells were marked last.
        BaseEngine& engine = Engine();
        for (const CheChara* enemy : engine.nextRound) {
            // Nothing is compared until a first EnemyPosition has been seen, because an empty list
            // of marks would make every waiting enemy a fault. Enemies for which CheckChess holds
            // are left out.
            if (enemy != nullptr && !engine.CheckChess(enemy) && marksKnown_ &&
                std::find(marked_.begin(), marked_.end(), Velmont::Cell{enemy->rowIdx, enemy->colIdx}) ==
                    marked_.end()) {
                Fault(iIndex, iCommand,
                      "the waiting enemy " + std::to_string(enemy->id) + " has an unmarked cell " +
                          Pos(static_cast<uint32_t>(enemy->rowIdx), static_cast<uint32_t>(enemy->colIdx)));
            }
        }
    }

    void TrackMarks(const BattleEvent& iEvent) {
        if (iEvent.Type() != BtlEvtType::EnemyPosition) {
            return;
        }
        marksKnown_ = true;
        // Every EnemyPosition replaces the marks of the one before, so only the latest cells are
        // compared. Its lists are then joined, as one event may carry several.
        marked_.clear();
        for (size_t i = 0; i < iEvent.ExtraCount(); ++i) {
            if (iEvent.Holds<CellList>(i)) {
                const CellList& cells = iEvent.Get<CellList>(i);
                marked_.insert(marked_.end(), cells.begin(), cells.end());
            }
        }
        // The training form: one cell as two numbers.
        if (iEvent.ExtraCount() == 2 && iEvent.Holds<int32_t>(0) && iEvent.Holds<int32_t>(1)) {
            // Both numbers must be int32_t and there must be exactly two extras, so that an event
            // of the list form is not read as a single cell.
            marked_.push_back({iEvent.GetInt(0), iEvent.GetInt(1)});
        }
    }

    void CheckNewEvents(size_t iIndex, const Cmd& iCommand) {
        const std::deque<BattleEvent>& events = Engine().Events;
        int results = 0;
        // checked_ is a member and goes on from the last call, so each event is examined once in a
        // game, those of the set-up included.
        for (; checked_ < events.size(); ++checked_) {
            const BattleEvent& event = events[checked_];
            // Asked for every event, whatever its type, before the type decides what else is done
            // with it.
            if (const std::optional<std::string> mismatch = CatalogueMismatch(event, Engine().Kind())) {
                Fault(iIndex, iCommand, "event " + std::to_string(checked_) + ": " + *mismatch);
            }
            switch (event.Type()) {
                case BtlEvtType::Debug:
                    // A Debug event counts as a fault whatever it says, and its extras go into the
                    // report.
                    Fault(iIndex, iCommand, "Debug " + event.ExtrasText());
                    break;
                case BtlEvtType::BattleData:
                    ++out_.battles;
                    break;
                case BtlEvtType::GameResult:
                    // Counted even if its first extra is no bool, so two results from one command
                    // are noticed. Only one with a bool is passed on to OnResult.
                    ++results;
                    if (event.Holds<bool>(0)) {
                        OnResult(event.GetBool(0));
                    }
                    break;
                default:
                    break;
            }
            TrackMarks(event);
            OnEvent(event);
        }
        if (results > 1) {
            Fault(iIndex, iCommand, std::to_string(results) + " results from one command");
        }
    }

    // Every way out of Run ends here. Moving the outcome leaves out_ spent, which is why a runner
    // plays one game only.
    StressOutcome Finish() {
        out_.ended = over_;
        // After a set-up that threw there is no engine, so the event count is then 0.
        out_.events = built_ ? Engine().Events.size() : 0;
        return std::move(out_);
    }

    // A reference, so the caller's game must live as long as the runner.
    const StressGame& game_;
    proto::UserData record_;
    int saves_ = 0;
    std::mt19937 random_;
    // Points into what was handed to the engine, so it is not deleted here. Execute reads it only
    // after Build has returned.
    CountingSource* source_ = nullptr;
    StressOutcome out_;
    // Index of the first event that has not been examined yet.
    size_t checked_ = 0;
    bool over_ = false;
    bool built_ = false;
    // The cells of the last EnemyPosition; the role-playing engine marks none.
    bool marksKnown_ = false;
    CellList marked_;
};

// A runner of one engine class: the engine and its own commands of effects.
template <class Engine_>
class EngineRunner : public Runner {
public:
    using Runner::Runner;

protected:
    // If the engine's constructor throws, engine_ stays null and the exception goes on to Run,
    // which reports it as a set-up fault.
    void Build(EngineSetup iSetup) final { engine_ = std::make_unique<Engine_>(game_.input, std::move(iSetup)); }
    BaseEngine& Engine() final { return *engine_; }

    // Counts as carried out when a CreateEffect event appears; TakeOffer reads the new rows from
    // that same event.
    Cmd Reroll(bool iLegal, Expect iExpect) {
        return Cmd{"CreateEffects", iLegal, iExpect,
                   Marked(BtlEvtType::CreateEffect, [this] { engine_->CreateEffects(); }), ReplayTest::RenewCmd{}};
    }
    // iRpgRow: the id names a role-playing effect row, not a skill (role-playing stages).
    Cmd Effect(uint32_t iID, bool iRpgRow, bool iLegal, Expect iExpect, const std::string& iWhy) {
        proto::EffectInput input = EngineTest::EffectCommand(iID);
        // The same number may be looked up in two tables, so the flag goes with the id both to the
        // engine and to the replay command.
        input.set_is_rpg_effect(iRpgRow);
        // Only a role-playing engine needs the word before the id. For the others the text stays
        // "SelectEffect" and the number.
        const std::string row = engine_->Kind() != EngineKind::RPG ? "" : iRpgRow ? "effect " : "skill ";
        return Cmd{"SelectEffect " + row + std::to_string(iID) + Why(iWhy), iLegal, iExpect,
                   Marked(BtlEvtType::SelectEffect, [this, input] { engine_->SelectEffect(input); }),
                   ReplayTest::EffectCmd{iID, iRpgRow}};
    }

    std::unique_ptr<Engine_> engine_;
};

// ---------------------------------------------------------------------------------------
// Story and wild stages.

class ChessRunner final : public EngineRunner<ChessEngine> {
public:
    using EngineRunner::EngineRunner;

protected:
    void OnResult(bool iWon) override {
        // A defeat is final if the cap has been reached or two recalls were already used.
        // Otherwise it is kept open in 60 of 100 cases. Chance stands last, so a number is drawn
        // only when the answer depends on it.
        if (iWon || out_.capReached || out_.recalls >= 2 || !Chance(60)) {
            Runner::OnResult(iWon);
        } else {
            awaitingRecall_ = true;
        }
    }

    void OnEvent(const BattleEvent& iEvent) override { TakeOffer(iEvent, offer_); }

    Cmd NextCommand() override {
        if (awaitingRecall_) {
            // Between the defeat and the recall nothing but the recall is carried out.
            if (Chance(40)) {
                // awaitingRecall_ stays set, so the next turn chooses again between another
                // refused command and the recall.
                return Refused(AnyCommand());
            }
            // Cleared before the recall is sent, so that a defeat in the following play can set it
            // again.
            awaitingRecall_ = false;
            ++out_.recalls;
            return Recall(true, Expect::Acts);
        }
        // The limits below add up, so each share is the difference from the one before: 45 moves,
        // 13 illegal moves, 2 fights, 12 builds, 12 supplies, 9 effects, 4 new offers and 3
        // recalls in 100.
        const int32_t roll = Below(100);
        if (roll < 45) {
            return MoveOrFight();
        }
        if (roll < 58) {
            return IllegalMove();
        }
        if (roll < 60) {
            return GoBattle(true, Expect::Acts);
        }
        if (roll < 72) {
            return BuildCommand();
        }
        if (roll < 84) {
            return SupplyCommand();
        }
        if (roll < 93) {
            return EffectCommand();
        }
        if (roll < 97) {
            return Reroll(true, Expect::Acts);
        }
        // No screen calls it in a board phase; it draws the wave anew with 150 gold.
        return Recall(false, Expect::Either);
    }

    Cmd AfterEndCommand() override { return Refused(AnyCommand()); }

    std::optional<Cmd> Finisher() override {
        // The cap may be reached just after a defeat was kept open. The engine then carries out
        // only the recall, so it has to come before any further fight.
        if (awaitingRecall_) {
            awaitingRecall_ = false;
            ++out_.recalls;
            return Recall(true, Expect::Acts);
        }
        return GoBattle(true, Expect::Acts);
    }

private:
    // Any command at all, as it would look in a board phase.
    Cmd AnyCommand() {
        // The commands may come back marked legal and expected to act, as they would be in a board
        // phase. Both callers pass them through Refused, which turns that round.
        switch (Below(7)) {
            case 0:
                return RefusedMove();
            case 1:
                return IllegalMove();
            case 2:
                return GoBattle(false, Expect::Refused);
            case 3:
                return BuildCommand();
            case 4:
                return SupplyCommand();
            case 5:
                return EffectCommand();
            default:
                // After a defeat the recall is the one command carried out.
                return out_.won ? Recall(false, Expect::Refused) : GoBattle(false, Expect::Refused);
        }
    }

    // After the stage's end, or between a defeat and its recall, every command is refused;
    // a fresh offer is only a new announcement and may still come.
    static Cmd Refused(Cmd iCommand) {
        // Only the label, the expectation and the text change. The call and its replay form stay
        // those of the board phase, so the engine gets just what a screen could have sent a moment
        // earlier.
        iCommand.legal = false;
        iCommand.expect = Expect::Refused;
        iCommand.text += " after the result";
        return iCommand;
    }

    // "<name> <id> on <cells>", the cells the card command carries.
    static std::string CardText(const char* iName, uint32_t iID, const Cells& iTargets, const std::string& iWhy) {
        // With no cells the text reads, for example, "ExecuteBuild 5 on nothing", so a missing
        // target shows in the transcript.
        std::string text = std::string(iName) + " " + std::to_string(iID) + " on";
        for (const auto& [row, col] : iTargets) {
            text += " " + Pos(row, col);
        }
        return text + (iTargets.empty() ? " nothing" : "") + Why(iWhy);
    }

    Cmd BuildCard(uint32_t iID, const Cells& iTargets, bool iLegal, Expect iExpect, const std::string& iWhy) {
        const proto::SupplyInput input = EngineTest::SupplyCommand(iID, iTargets);
        // The replay's build names the slot by its row on the slot column. The engine reads
        // the first target only, and one that is missing or on another column names no slot,
        // as a row past the last slot does not.
        ReplayTest::BuildCmd replay{iID, kMinusOne};
        // Filled in when the replay command differs from the input sent. Without a usable target
        // the slot keeps the value kMinusOne, a row past any slot.
        std::string standIn;
        if (iTargets.empty()) {
            standIn = "a build without a target names no slot, as a row past the last slot does not";
        } else if (iTargets.front().second != static_cast<uint32_t>(BuildingSlotColumn)) {
            standIn = "a target off the slot column names no slot, as a row past the last slot does not";
        } else {
            // The row of a target on the slot column is the slot's number. Further targets are
            // dropped from the replay, with a note that says so.
            replay.slot = iTargets.front().first;
            if (iTargets.size() > 1) {
                standIn = "the engine reads the first target only";
            }
        }
        return Cmd{CardText("ExecuteBuild", iID, iTargets, iWhy), iLegal, iExpect,
                   [this, input] {
                       // A demolition is sent this way too and is expected to act, so it also has
                       // to show by one of these two events.
                       const size_t mark = Mark();
                       engine_->ExecuteBuild(input);
                       return AppendedSince(mark, BtlEvtType::BldingSet) ||
                              AppendedSince(mark, BtlEvtType::BldingRankUp);
                   },
                   replay, standIn};
    }
    // The common form with one target: the slot's number as the row, on the slot column. A slot
    // past the last one can be sent as well.
    Cmd BuildCard(int32_t iID, int32_t iSlot, bool iLegal, Expect iExpect, const std::string& iWhy = "") {
        return BuildCard(static_cast<uint32_t>(iID), {{static_cast<uint32_t>(iSlot), BuildingSlotColumn}}, iLegal,
                         iExpect, iWhy);
    }

    // Looks only at the rows this engine was given, so a building that exists in the configuration
    // may still be unlisted.
    bool Listed(int32_t iID) {
        const std::vector<const BuildingConfig*>& rows = engine_->buildings;
        return std::any_of(rows.begin(), rows.end(), [iID](const BuildingConfig* row) { return row->ID() == iID; });
    }

    // A paid build, rank-up or demolition, or one the engine must refuse: an id it does
    // not know, a slot that is not there, no slot at all, a column that is not the slot
    // marker, the price not paid, a sixth rank, a demolition of an empty slot, a build on
    // another building's slot, a row at its limit.
    Cmd BuildCommand() {
        ChessEngine& chess = *engine_;
        const int32_t slots = static_cast<int32_t>(chess.bldCheGrp.size());
        // Starts from the builds the engine can pay for. The loop below adds a demolition, id 1,
        // for each slot that is taken, with no look at the wood.
        std::vector<ShippedTest::BuildCmd> legal = ShippedTest::PaidBuilds(chess);
        for (int32_t slot = 0; slot < slots; ++slot) {
            if (chess.bldCheGrp.at(static_cast<size_t>(slot)) != nullptr) {
                legal.push_back({1, slot});
            }
        }
        // With nothing legal to do, or in 45 of 100 cases otherwise, a command that should be
        // refused is looked for.
        if (!legal.empty() && Chance(55)) {
            const ShippedTest::BuildCmd build = Pick(legal);
            return BuildCard(build.id, build.slot, true, Expect::Acts);
        }
        // Only a slot number, not a free slot. The cases that use it are refused for another
        // reason, or leave the outcome open.
        const uint32_t anySlot = static_cast<uint32_t>(Below(slots));
        for (int tries = 0; tries < 10; ++tries) {
            switch (Below(10)) {
                case 0: {
                    std::vector<uint32_t> unknown = {0, 2, 99, 107, 207, 300, 1000, kLargest, kMostNegative, kMinusOne};
                    // Rows that exist in the configuration but not in this engine's list are the
                    // likeliest mistake, so they join the made-up ids.
                    for (const BuildingConfig* row : BuildingConfigMgr::Instance().GetAll()) {
                        if (!Listed(row->ID())) {
                            unknown.push_back(static_cast<uint32_t>(row->ID()));
                        }
                    }
                    const uint32_t id = Pick(unknown);
                    // One of the fixed numbers might be listed on this stage, and 1 means a
                    // demolition; neither is unknown, so another case is drawn. The size is tested
                    // before the cast, so a huge id is never looked up as a negative one.
                    if (id == 1 || (id <= kLargest && Listed(static_cast<int32_t>(id)))) {
                        break;
                    }
                    return BuildCard(id, {{anySlot, BuildingSlotColumn}}, false, Expect::Refused,
                                     "an id it does not know");
                }
                case 1: {
                    // The slot count itself is the first row without a slot: with 4 slots, rows 0
                    // to 3 exist and 4 does not.
                    const std::vector<uint32_t> rows = {static_cast<uint32_t>(slots), static_cast<uint32_t>(slots + 1),
                                                        static_cast<uint32_t>(BuildingSlotColumn), kLargest,
                                                        kMostNegative, kMinusOne};
                    // Id 1 is used when the engine lists no buildings and in 20 of 100 cases
                    // otherwise, so demolitions meet the missing slot as well.
                    const uint32_t id = chess.buildings.empty() || Chance(20)
                                            ? 1u
                                            : static_cast<uint32_t>(Pick(chess.buildings)->ID());
                    return BuildCard(id, {{Pick(rows), BuildingSlotColumn}}, false, Expect::Refused, "no such slot");
                }
                case 2:
                    if (!chess.buildings.empty()) {
                        // The list's type is written out because a bare {} would also fit the
                        // int32_t slot of the other overload.
                        return BuildCard(static_cast<uint32_t>(Pick(chess.buildings)->ID()),
                                         std::vector<std::pair<uint32_t, uint32_t>>{}, false, Expect::Refused,
                                         "no slot");
                    }
                    break;
                case 3:
                    if (!legal.empty()) {
                        // Everything else about this build is in order, so the wrong column is the
                        // only reason left for the refusal.
                        const ShippedTest::BuildCmd build = Pick(legal);
                        const std::vector<uint32_t> columns = {0, 3, kMinusOne, BuildingSlotColumn + 1};
                        return BuildCard(static_cast<uint32_t>(build.id),
                                     {{static_cast<uint32_t>(build.slot), Pick(columns)}}, false, Expect::Refused,
                                     "not the slot column");
                    }
                    break;
                case 4: {
                    std::vector<const BuildingConfig*> dear;
                    for (const BuildingConfig* row : chess.buildings) {
                        // Strictly more than the wood in hand: with 50 wood a row that costs 50
                        // can be paid and is not listed.
                        if (row->Cost() > chess.RsrcWood()) {
                            dear.push_back(row);
                        }
                    }
                    if (!dear.empty()) {
                        return BuildCard(Pick(dear)->ID(), static_cast<int32_t>(anySlot), false, Expect::Refused,
                                     "not enough wood");
                    }
                    break;
                }
                case 5:
                    for (int32_t slot = 0; slot < slots; ++slot) {
                        const CheBldng* standing = chess.bldCheGrp.at(static_cast<size_t>(slot));
                        // A further rank costs the building's price and the extra together. With a
                        // price of 50 and an extra of 20, 69 wood is too little and 70 is enough.
                        // The first slot that fits either reason is taken.
                        if (standing != nullptr &&
                            (standing->rank >= 5 ||
                             chess.RsrcWood() < standing->Cfg().Cost() + standing->RankUpExtraCost())) {
                            return BuildCard(standing->id, slot, false, Expect::Refused,
                                         standing->rank >= 5 ? "a sixth rank" : "a rank-up without the wood");
                        }
                    }
                    break;
                case 6:
                    for (int32_t slot = 0; slot < slots; ++slot) {
                        // The coin toss at each empty slot spreads the choice over the slots. It
                        // may pass them all by, and then another case is drawn.
                        if (chess.bldCheGrp.at(static_cast<size_t>(slot)) == nullptr && Chance(50)) {
                            return BuildCard(1, slot, false, Expect::Refused, "demolish an empty slot");
                        }
                    }
                    break;
                case 7:
                    for (int32_t slot = 0; slot < slots; ++slot) {
                        const CheBldng* standing = chess.bldCheGrp.at(static_cast<size_t>(slot));
                        if (standing == nullptr) {
                            continue;
                        }
                        for (const BuildingConfig* row : chess.buildings) {
                            // The first listed row with another id will do. Whether there is wood
                            // for it does not matter, since the refusal is expected either way.
                            if (row->ID() != standing->id) {
                                return BuildCard(row->ID(), slot, false, Expect::Refused, "another building's slot");
                            }
                        }
                    }
                    break;
                case 8:
                    for (const BuildingConfig* row : chess.buildings) {
                        // Takes the first row that CheckBuilding turns down and the first empty
                        // slot, so that no standing building is in the way.
                        if (!chess.CheckBuilding(*row)) {
                            for (int32_t slot = 0; slot < slots; ++slot) {
                                if (chess.bldCheGrp.at(static_cast<size_t>(slot)) == nullptr) {
                                    return BuildCard(row->ID(), slot, false, Expect::Refused, "at its limit");
                                }
                            }
                        }
                    }
                    break;
                default:
                    if (!chess.buildings.empty()) {
                        // Two targets: only the first names the slot.
                        return BuildCard(static_cast<uint32_t>(Pick(chess.buildings)->ID()),
                                     {{anySlot, BuildingSlotColumn}, {OnBoardRow(), OnBoardCol()}}, false,
                                     Expect::Either, "a second target");
                    }
                    break;
            }
        }
        // Reached when ten draws found nothing that fits this state. Id 0 is one of the unknown
        // ids above and needs nothing from the stage.
        return BuildCard(0, static_cast<int32_t>(anySlot), false, Expect::Refused, "an id it does not know");
    }

    Cmd Supply(uint32_t iID, const Cells& iTargets, bool iLegal, Expect iExpect, const std::string& iWhy) {
        const proto::SupplyInput input = EngineTest::SupplyCommand(iID, iTargets);
        ReplayTest::SupplyCmd replay{iID, {}};
        for (const auto& [row, col] : iTargets) {
            replay.targets.push_back({row, col});
        }
        return Cmd{CardText("ExecuteSupply", iID, iTargets, iWhy), iLegal, iExpect,
                   Marked(BtlEvtType::Achieve_S_B, [this, input] { engine_->ExecuteSupply(input); }), replay};
    }

    // Only for cells taken from the board, which are not negative, so the cast does not change
    // them.
    static Cells Unsigned(const CellList& iCells) {
        Cells cells;
        for (const Velmont::Cell& cell : iCells) {
            cells.emplace_back(static_cast<uint32_t>(cell[0]), static_cast<uint32_t>(cell[1]));
        }
        return cells;
    }

    // The cells are drawn one by one, so the same one may appear twice.
    Cells RandomCells(size_t iCount) {
        Cells cells;
        for (size_t i = 0; i < iCount; ++i) {
            cells.emplace_back(OnBoardRow(), OnBoardCol());
        }
        return cells;
    }

    // A ready, paid card on the cells the screen offers, or a card the engine must refuse
    // (an id with no card, not ready, not paid), or a paid card with picks no screen makes:
    // the card is paid and used, and only its own effect may be skipped.
    Cmd SupplyCommand() {
        ChessEngine& chess = *engine_;
        std::vector<const BaseSupply*> ready, cooling, dear;
        for (const BaseSupply* card : chess.Supplies()) {
            // The cool-down is tested first, so a card that is both cooling and too dear counts as
            // cooling. A card is ready only when it passes both tests, and gold equal to the cost
            // is enough.
            if (card->CoolDown() != 0) {
                cooling.push_back(card);
            } else if (chess.RsrcGold() < card->Cost()) {
                dear.push_back(card);
            } else {
                ready.push_back(card);
            }
        }
        if (!ready.empty() && Chance(55)) {
            const BaseSupply* card = Pick(ready);
            // There may be no cells that suit the card just now; then the choice falls through to
            // the cases below. The targets are drawn through Below, so they follow from the same
            // seed.
            if (const std::optional<CellList> targets =
                    ShippedTest::SupplyTargets(chess, *card, [this](int32_t iCount) { return Below(iCount); })) {
                return Supply(static_cast<uint32_t>(card->Cfg().ID()), Unsigned(*targets), true, Expect::Acts, "");
            }
        }
        const int32_t kinds = 3;
        for (int tries = 0; tries < 6; ++tries) {
            switch (Below(5)) {
                case 0: {
                    std::vector<uint32_t> unknown = {0, 9, 10, 100, kLargest, kMostNegative, kMinusOne};
                    // Of the ids 1 to 8, only those that no card of this game has are added. The
                    // fixed numbers are used without such a test.
                    for (uint32_t id = 1; id <= 8; ++id) {
                        const auto& cards = chess.Supplies();
                        if (std::none_of(cards.begin(), cards.end(), [id](const BaseSupply* card) {
                                return card->Cfg().ID() == static_cast<int32_t>(id);
                            })) {
                            unknown.push_back(id);
                        }
                    }
                    return Supply(Pick(unknown), RandomCells(static_cast<size_t>(Below(kinds + 1))), false,
                                  Expect::Refused, "no such card");
                }
                case 1:
                    if (!cooling.empty()) {
                        const BaseSupply* card = Pick(cooling);
                        // One cell for each target the card wants, so the cool-down is what stands
                        // in the way and not the number of cells.
                        return Supply(static_cast<uint32_t>(card->Cfg().ID()), RandomCells(card->Cfg().Types().size()),
                                      false, Expect::Refused, "not ready");
                    }
                    break;
                case 2:
                    if (!dear.empty()) {
                        const BaseSupply* card = Pick(dear);
                        return Supply(static_cast<uint32_t>(card->Cfg().ID()), RandomCells(card->Cfg().Types().size()),
                                      false, Expect::Refused, "not enough gold");
                    }
                    break;
                default:
                    if (!ready.empty()) {
                        const BaseSupply* card = Pick(ready);
                        // May be 0 for a card without targets. The cases below therefore test for
                        // an empty list before they take away or replace a cell.
                        const size_t wanted = card->Cfg().Types().size();
                        Cells cells = RandomCells(wanted);
                        std::string why = "cells of any kind";
                        switch (Below(5)) {
                            case 0:
                                cells.clear();
                                why = "no cells";
                                break;
                            case 1:
                                if (!cells.empty()) {
                                    cells.pop_back();
                                }
                                why = "too few cells";
                                break;
                            case 2:
                                if (!cells.empty()) {
                                    const size_t at = static_cast<size_t>(Below(static_cast<int32_t>(cells.size())));
                                    // Only one coordinate of one cell leaves the board; the other
                                    // cells stay as they were drawn.
                                    cells.at(at) = Chance(50) ? std::make_pair(OffBoard(true), OnBoardCol())
                                                              : std::make_pair(OnBoardRow(), OffBoard(false));
                                }
                                why = "a cell off the board";
                                break;
                            case 3:
                                if (!cells.empty()) {
                                    cells.assign(wanted, cells.front());
                                }
                                why = "one cell for every target";
                                break;
                            default:
                                cells.push_back({OnBoardRow(), OnBoardCol()});
                                why = "cells of any kind and one too many";
                                break;
                        }
                        // Marked illegal because no screen sends such cells, yet expected to act:
                        // the Achieve_S_B event must still appear.
                        return Supply(static_cast<uint32_t>(card->Cfg().ID()), cells, false, Expect::Acts, why);
                    }
                    break;
            }
        }
        return Supply(0, {}, false, Expect::Refused, "no such card");
    }

    bool InPool(int32_t iID) {
        const auto& pool = engine_->effects;
        return std::any_of(pool.begin(), pool.end(), [iID](const BuffConfig* row) { return row->ID() == iID; });
    }

    // An offered effect the iron pays for; an id outside the pool or without the iron (the
    // engine refuses both); a pool row that is not offered (bought all the same).
    Cmd EffectCommand() {
        ChessEngine& chess = *engine_;
        // Iron equal to the cost is enough. The cost is asked for each time, not kept.
        const bool paid = chess.RsrcIron() >= chess.EffectBuildingCost();
        if (paid && !offer_.empty() && Chance(60)) {
            // The offer is not emptied by a purchase, so the same row may be picked again until a
            // new CreateEffect replaces it.
            return Effect(static_cast<uint32_t>(Pick(offer_)->ID()), false, true, Expect::Acts, "");
        }
        switch (Below(3)) {
            case 0: {
                std::vector<uint32_t> unknown = {0, 1, 99999, kLargest, kMostNegative, kMinusOne};
                for (const BuffConfig* row : BuffConfigMgr::Instance().Where([](const BuffConfig&) { return true; })) {
                    // Real rows outside this engine's pool are added to the made-up ids, so an id
                    // that exists elsewhere is tried too.
                    if (!InPool(row->ID())) {
                        unknown.push_back(static_cast<uint32_t>(row->ID()));
                    }
                }
                const uint32_t id = Pick(unknown);
                // As with the buildings, one of the fixed numbers may turn out to be in the pool,
                // and the size is tested before the cast.
                if (id <= kLargest && InPool(static_cast<int32_t>(id))) {
                    break;
                }
                return Effect(id, false, false, Expect::Refused, "not in the pool");
            }
            case 1:
                // This case needs too little iron and the next one enough, so in any state one of
                // the two finds nothing and ends at the line below the switch.
                if (!paid && !chess.effects.empty()) {
                    const uint32_t id = static_cast<uint32_t>(
                        (!offer_.empty() && Chance(70) ? Pick(offer_) : Pick(chess.effects))->ID());
                    return Effect(id, false, false, Expect::Refused, "not enough iron");
                }
                break;
            default:
                if (paid && !chess.effects.empty()) {
                    return Effect(static_cast<uint32_t>(Pick(chess.effects)->ID()), false, false, Expect::Acts,
                                  "a pool row, maybe not offered");
                }
                break;
        }
        // An id outside the pool is refused with or without the iron, so this one fits any state.
        return Effect(kMinusOne, false, false, Expect::Refused, "not in the pool");
    }

    std::vector<const BuffConfig*> offer_;
    // True from a defeat that was kept open until the recall for it is made. Meanwhile over_ stays
    // false, so Run goes on asking for commands.
    bool awaitingRecall_ = false;
};

// ---------------------------------------------------------------------------------------
// Role-playing stages.

class RpgRunner final : public EngineRunner<RPGEngine> {
public:
    using EngineRunner::EngineRunner;

protected:
    void OnEvent(const BattleEvent& iEvent) override { TakeOffer(iEvent, offer_); }

    Cmd NextCommand() override {
        // The shares in 100 are 50 moves, 14 illegal moves, 2 fights, 22 effects, 7 new offers and
        // 5 recalls.
        const int32_t roll = Below(100);
        if (roll < 50) {
            return MoveOrFight();
        }
        if (roll < 64) {
            return IllegalMove();
        }
        if (roll < 66) {
            return GoBattle(true, Expect::Acts);
        }
        if (roll < 88) {
            return EffectCommand();
        }
        if (roll < 95) {
            return Reroll(true, Expect::Acts);
        }
        // No screen calls it; before the fight it draws a new group with 150 gold.
        return Recall(false, Expect::Acts);
    }

    Cmd AfterEndCommand() override {
        Cmd command;
        switch (Below(6)) {
            case 0:
                command = RefusedMove();
                break;
            case 1:
                command = IllegalMove();
                break;
            case 2:
                // Only the steps are announced again.
                command = GoBattle(false, Expect::Either);
                break;
            case 3:
                command = EffectCommand();
                // The command was made as if before the fight and may expect to act or to throw.
                // After the fight even an id without a row has to be refused before it is looked
                // up.
                command.expect = Expect::Refused;
                break;
            case 4:
                command = Recall(false, Expect::Refused);
                break;
            default:
                // A fresh offer is only an announcement.
                command = Reroll(false, Expect::Either);
                break;
        }
        // Set for all the cases at once, since some of them build their command with the label it
        // would have during play.
        command.legal = false;
        command.text += " after the fight";
        return command;
    }

    // OnResult is not overridden for these stages, so the first result is final, whether won or
    // lost.
    std::optional<Cmd> Finisher() override { return GoBattle(true, Expect::Acts); }

private:
    static bool IsEffectRow(const RPGCmnCfg* iRow) {
        const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
        // Compares the row's address as well as its id, so a skill with the same number as an
        // effect is still told apart. Contains goes first, so Get is asked only for an id that is
        // there.
        return effects.Contains(iRow->ID()) && static_cast<const RPGCmnCfg*>(&effects.Get(iRow->ID())) == iRow;
    }

    // An offered row the gold pays for; an unknown id or a row without the gold (both
    // refused); a row that is not offered (bought all the same: the engine does not keep
    // the offer).
    Cmd EffectCommand() {
        RPGEngine& rpg = *engine_;
        // The price is asked for each time, and gold equal to it is enough.
        const bool paid = rpg.RsrcGold() >= rpg.NextEftCost();
        if (paid && !offer_.empty() && Chance(60)) {
            const RPGCmnCfg* row = Pick(offer_);
            // The offer mixes effects and skills, so the flag has to be found out for each row;
            // with the wrong one the engine would look in the other table.
            return Effect(static_cast<uint32_t>(row->ID()), IsEffectRow(row), true, Expect::Acts, "");
        }
        switch (Below(3)) {
            case 0: {
                const bool effect = Chance(50);
                const std::vector<uint32_t> unknown = {0, effect ? 8u : 999u, 99999, kLargest, kMostNegative,
                                                       kMinusOne};
                const uint32_t id = Pick(unknown);
                // Ids above the signed range are brought down to its largest value for the lookup,
                // so 4294967295 is tested as 2147483647 and not as -1.
                const int32_t row = static_cast<int32_t>(std::min(id, kLargest));
                // Guards against a fixed number that does name a row in the chosen table. Such a
                // command may act or be refused, so its outcome is left open.
                const bool known = effect ? RPGEftConfigMgr::Instance().Contains(row)
                                          : SkillConfigMgr::Instance().Contains(row);
                // With the gold for it, the purchase looks the row up and fails as the
                // caller's error; without, it is refused first.
                return Effect(id, effect, false, known ? Expect::Either : paid ? Expect::Throws : Expect::Refused,
                              "an id with no row");
            }
            case 1:
                if (!paid && !offer_.empty()) {
                    const RPGCmnCfg* row = Pick(offer_);
                    return Effect(static_cast<uint32_t>(row->ID()), IsEffectRow(row), false, Expect::Refused,
                                  "not enough gold");
                }
                break;
            default:
                if (paid) {
                    // Half the purchases take a row of the effect table and half a skill, in each
                    // case with the matching flag.
                    if (Chance(50)) {
                        return Effect(static_cast<uint32_t>(Pick(RPGEftConfigMgr::Instance().GetAll())->ID()), true,
                                      false, Expect::Acts, "an effect, maybe not offered");
                    }
                    // The condition holds for every row, so this lists the whole skill table.
                    const std::vector<const SkillConfig*> skills =
                        SkillConfigMgr::Instance().Where([](const SkillConfig&) { return true; });
                    return Effect(static_cast<uint32_t>(Pick(skills)->ID()), false, false, Expect::Acts,
                                  "a skill, maybe not offered");
                }
                break;
        }
        // Fits any state: with the gold the lookup fails, and without it the purchase is refused
        // first.
        return Effect(kMinusOne, true, false, paid ? Expect::Throws : Expect::Refused, "an id with no row");
    }

    std::vector<const RPGCmnCfg*> offer_;
};

// ---------------------------------------------------------------------------------------
// The training stage.

class TrainingRunner final : public EngineRunner<TrainingEngine> {
public:
    using EngineRunner::EngineRunner;

protected:
    Cmd NextCommand() override {
        const int32_t roll = Below(100);
        if (roll < 70) {
            const std::vector<MoveCmd> moves = LegalMoves(Engine());
            // With no legal move left, the choice falls through to an illegal one, as a roll below
            // 70 is below 96 too.
            if (!moves.empty()) {
                return Move(Pick(moves), true, Expect::Acts);
            }
        }
        if (roll < 96) {
            return IllegalMove();
        }
        return Unused();
    }

    Cmd AfterEndCommand() override {
        Cmd command;
        // In 15 of 100 cases a command of another engine's screen is sent; the rest are moves of
        // the kinds below.
        if (Chance(15)) {
            command = Unused();
        } else {
            // The player's pieces may still be moved, without a cost; the enemy that won
            // stays where it is.
            const std::vector<MoveCmd> moves = LegalMoves(Engine());
            std::vector<MoveCmd> enemyMoves;
            BaseEngine& engine = Engine();
            for (int32_t r = 0; r < engine.rowCount; ++r) {
                for (int32_t c = 0; c < engine.colCount; ++c) {
                    const CheBase* piece = engine.GetTile(r, c).Chess;
                    const CheChara* chara = piece != nullptr ? piece->AsChara() : nullptr;
                    // An enemy is a character that stands on the board and is listed in nextRound.
                    // Its target is drawn at random, since the refusal rests on the piece and not
                    // on where it goes.
                    if (chara != nullptr && CountOf(engine.nextRound, chara) != 0) {
                        enemyMoves.push_back(
                            {r, c, static_cast<int32_t>(OnBoardRow()), static_cast<int32_t>(OnBoardCol())});
                    }
                }
            }
            if (!enemyMoves.empty() && Chance(50)) {
                command = Move(Pick(enemyMoves), false, Expect::Refused, "the enemy");
            } else if (!moves.empty() && Chance(60)) {
                // Either, so the events and the invariants are checked while the engine may carry
                // out the move or not.
                command = Move(Pick(moves), false, Expect::Either);
            } else {
                command = IllegalMove();
            }
        }
        command.legal = false;
        command.text += " after the fight";
        return command;
    }

    // The training has no fight-now: the moves that make the largest group of equal pieces
    // lead through the script to the fight.
    std::optional<Cmd> Finisher() override {
        const std::vector<MoveCmd> moves = LegalMoves(Engine());
        if (moves.empty()) {
            return std::nullopt;
        }
        std::vector<MoveCmd> best;
        size_t bestSize = 0;
        for (const MoveCmd& move : moves) {
            const size_t size = GroupAfter(move);
            // Every group holds at least the moved piece, so the first move already beats 0 and
            // best is never empty when Pick is called.
            if (size > bestSize) {
                bestSize = size;
                best.clear();
            }
            // Moves of equal size are all kept and one is drawn, so the finishing commands do not
            // depend on the order of the list.
            if (size == bestSize) {
                best.push_back(move);
            }
        }
        return Move(Pick(best), true, Expect::Acts);
    }

private:
    // Commands no training screen sends.
    Cmd Unused() { return Chance(50) ? GoBattle(false, Expect::Refused) : Recall(false, Expect::Refused); }

    // The size of the group of equal pieces the moved piece joins where it lands.
    size_t GroupAfter(const MoveCmd& iMove) {
        BaseEngine& engine = Engine();
        // Reads the board as if the move had been made, without touching the engine: the two cells
        // simply trade places. For a move (0,0) to (0,1), asking for (0,1) reads (0,0) and the
        // other way round.
        const auto keyAt = [&](int32_t iRow, int32_t iCol) -> std::pair<int, int32_t> {
            int32_t r = iRow, c = iCol;
            if (iRow == iMove.newRow && iCol == iMove.newCol) {
                r = iMove.oldRow;
                c = iMove.oldCol;
            } else if (iRow == iMove.oldRow && iCol == iMove.oldCol) {
                r = iMove.newRow;
                c = iMove.newCol;
            }
            const CheBase* piece = engine.GetTile(r, c).Chess;
            if (piece == nullptr) {
                return {0, 0};
            }
            // The first number keeps characters and resources apart, so a character and a resource
            // with the same id do not match. An empty cell gives 0 there and matches neither.
            return {piece->AsChara() != nullptr ? 1 : 2, piece->id};
        };
        const std::pair<int, int32_t> key = keyAt(iMove.newRow, iMove.newCol);
        // Holds the landing cell from the start, so that cell is counted and never visited again.
        std::set<std::pair<int32_t, int32_t>> group{{iMove.newRow, iMove.newCol}};
        std::vector<std::pair<int32_t, int32_t>> frontier{{iMove.newRow, iMove.newCol}};
        while (!frontier.empty()) {
            const auto [r, c] = frontier.back();
            frontier.pop_back();
            const std::pair<int32_t, int32_t> next[] = {{r - 1, c}, {r, c - 1}, {r, c + 1}, {r + 1, c}};
            for (const auto& [nr, nc] : next) {
                // The board test comes first so that no tile outside is read. The insertion comes
                // last: it fails for a cell that is already in the group, which is what makes the
                // loop end.
                if (engine.IsOnBoard(nr, nc) && keyAt(nr, nc) == key && group.insert({nr, nc}).second) {
                    frontier.push_back({nr, nc});
                }
            }
        }
        // Diagonal cells do not count. A piece that lands on (2,2) next to equal ones on (2,3) and
        // (2,4) gives 3, while an equal one on (3,3) alone would leave it at 1.
        return group.size();
    }
};

}  // namespace

std::string StressOutcome::Transcript() const {
    // Every command starts with its own line break, so the text can be put straight after a
    // message.
    std::string text;
    for (const std::string& command : commands) {
        text += "\n    " + command;
    }
    return text;
}

std::string StressOutcome::ReplayText() const {
    std::vector<std::string> comments = {"A game of random play, up to its fault:"};
    comments.insert(comments.end(), faults.begin(), faults.end());
    if (faults.empty()) {
        // Without faults the list holds only the opening line, so back() is that line and it is
        // replaced.
        comments.back() = "A game of random play without a fault.";
    }
    comments.insert(comments.end(), replayNotes.begin(), replayNotes.end());
    // A copy, because commands may be cut off below and the outcome itself must keep them all.
    ReplayTest::Replay written = replay;
    const auto unwritable = std::find_if_not(written.commands.begin(), written.commands.end(), Writable);
    if (unwritable != written.commands.end()) {
        // The position counts from 0 and the text from 1, as in the replay notes. replayFrom leads
        // back to the command as it was sent; a question mark stands in if there is no such entry.
        const size_t at = static_cast<size_t>(unwritable - written.commands.begin());
        comments.push_back("the file ends before replay command " + std::to_string(at + 1) + ", " +
                           (at < replayFrom.size() && replayFrom[at] < commands.size() ? commands[replayFrom[at]]
                                                                                       : std::string("?")) +
                           ": the file format cannot write \"" + CommandText(*unwritable) + "\"");
        // The later commands go as well, since they would meet another board without this one. It
        // comes after the message, because erasing makes the iterator unusable.
        written.commands.erase(unwritable, written.commands.end());
    }
    return ReplayTest::WriteReplay(written, comments);
}

StressGame StoryGame(uint32_t iStageID, proto::StageDegree iDegree, uint32_t iSeed) {
    // Depends on both seed and stage, so the same seed gives different modifiers on different
    // stages.
    std::mt19937 draw(iSeed * 7919u + iStageID);
    std::vector<uint32_t> modifiers;
    // Seeds divisible by 3 play without modifiers. The others get 1 to 3 of them, each from 1 to
    // 16, and the same one may come twice.
    if (iSeed % 3 != 0) {
        const int count = 1 + static_cast<int>(draw() % 3);
        for (int i = 0; i < count; ++i) {
            modifiers.push_back(1 + draw() % 16);
        }
    }
    StressGame game;
    game.name = "story stage " + std::to_string(iStageID) + (iDegree == proto::SD_Hard ? " hard" : " easy");
    game.seed = iSeed;
    game.kind = EngineKind::Chess;
    // The engine's seed comes from the game's by an odd factor, so different 32-bit seeds stay
    // different after the product wraps.
    game.input = ShippedTest::StageInput(iStageID, iDegree, iSeed * 2246822519u + 3u, modifiers);
    // Now and then the stage's first scenes were seen in an earlier run.
    if (iSeed % 4 == 3 && StageConfigMgr::Instance().Contains(static_cast<int32_t>(iStageID))) {
        // Seeds 3, 7, 11 and so on mark all the scenes listed for the stage as seen, so the record
        // is not empty and goes into the replay too.
        for (int32_t id : StageConfigMgr::Instance().Get(static_cast<int32_t>(iStageID)).Story()) {
            game.record.add_stories(static_cast<uint32_t>(id));
        }
    }
    return game;
}

StressGame WildGame(uint32_t iStageID, uint32_t iSeed) {
    // All choices below come from this one source in a fixed order, so adding or moving a draw
    // changes every game that follows from a seed.
    std::mt19937 draw(iSeed * 104729u + iStageID);
    StressGame game;
    game.name = "wild stage " + std::to_string(iStageID);
    game.seed = iSeed;
    game.kind = EngineKind::Chess;
    game.input = ShippedTest::StageInput(iStageID, draw() % 2 == 0 ? proto::SD_Eazy : proto::SD_Hard,
                                         iSeed * 3266489917u + 5u);
    // The stage input comes with its own characters and buildings. They have to go first, or the
    // drawn ones would only be added to them.
    game.input.clear_chara_list();
    game.input.clear_building_list();
    std::vector<const CharaConfig*> charas = CharaConfigMgr::Instance().GetAllCharasByRank(1);
    // Taking the first few of a shuffled list gives a choice without repeats. The same is done for
    // the buildings below.
    std::shuffle(charas.begin(), charas.end(), draw);
    // 1 to 3 characters, or fewer if the configuration has fewer of rank 1. The buildings range
    // from 0 to 7, so a game may start with none to build.
    const size_t charaCount = 1 + draw() % 3;
    for (size_t i = 0; i < charaCount && i < charas.size(); ++i) {
        game.input.add_chara_list(static_cast<uint32_t>(charas[i]->ID()));
    }
    std::vector<const BuildingConfig*> buildings = BuildingConfigMgr::Instance().GetAll();
    std::shuffle(buildings.begin(), buildings.end(), draw);
    const size_t buildingCount = draw() % 8;
    for (size_t i = 0; i < buildingCount && i < buildings.size(); ++i) {
        game.input.add_building_list(static_cast<uint32_t>(buildings[i]->ID()));
    }
    if (iSeed % 3 == 1) {
        game.input.add_stage_buffs(1 + draw() % 16);
    }
    return game;
}

StressGame RpgGame(uint32_t iStageID, uint32_t iSeed) {
    std::mt19937 draw(iSeed * 15485863u + iStageID);
    // Both ends are included: between(0, 4) takes the remainder by 5 and gives 0 to 4. iHigh must
    // not be below iLow.
    const auto between = [&draw](uint32_t iLow, uint32_t iHigh) { return iLow + draw() % (iHigh - iLow + 1); };
    const std::vector<const CharaConfig*> avatars = CharaConfigMgr::Instance().GetAllBosses();
    // The avatars take turns by seed, so as many seeds in a row as there are avatars use each of
    // them once.
    const int32_t avatar = avatars.at(iSeed % avatars.size())->ID();
    // Progress grows with the stage: a later stage is played by a stronger avatar, and each
    // seed is stronger or weaker than the usual player of that stage.
    const uint32_t n = iStageID - 9999;
    // Whole-number division makes this grow in steps. Stage 10019 has n = 20, which gives 3 * 1
    // and then a factor of 1, 2, 4, 8 or 16, so 3 to 48. The stage must not be below 9999, since n
    // is unsigned and would wrap.
    const uint32_t scale = (1 + n / 10) * (1 + n / 100) * (1u << between(0, 4));
    StressGame game;
    game.name = "role-playing stage " + std::to_string(iStageID) + " with avatar " + std::to_string(avatar);
    game.seed = iSeed;
    game.kind = EngineKind::RPG;
    // Refers into the record, so each setter fills the record itself. The input gets its copy at
    // the end, once all values are set, so that both agree.
    proto::RPGData& data = *game.record.mutable_rpg_data();
    data.set_stage_id(iStageID);
    data.set_atk(between(50, 400) * scale);
    data.set_hp(between(1000, 8000) * scale);
    // Grows more slowly than attack and health: only every hundredth stage adds to it, so n = 120
    // doubles the drawn value.
    data.set_spd(between(300, 900) * (1 + n / 100));
    data.set_skl_rate(between(1, 60));
    data.set_p_skl_ct(between(0, 3));
    data.set_step_ct(between(10, 40));
    // Gives 0, 10, 20 or 30.
    data.set_comfort_step(10 * between(0, 3));
    data.set_che_atk(between(100, 300));
    data.set_che_hp(between(100, 300));
    data.set_che_spd(between(100, 200));
    // Seeds 5, 13, 21 and so on play with the automatic battle switched on.
    game.record.set_rpg_auto_battle(iSeed % 8 == 5);
    game.input.set_rand_seed(iSeed * 2654435761u + 7u);
    game.input.set_stage_id(iStageID);
    game.input.set_stage_degree(proto::SD_Hard);
    game.input.set_avatar_id(static_cast<uint32_t>(avatar));
    game.input.set_player_camp(AvatarCamp(avatar));
    *game.input.mutable_rpg_input() = data;
    return game;
}

StressGame TrainingGame(uint32_t iSeed) {
    StressGame game;
    game.name = "training stage";
    game.seed = iSeed;
    game.kind = EngineKind::Training;
    // Apart from the game's own seed, this is all that differs between two training games; the
    // stage and its degree are fixed.
    game.input.set_rand_seed(iSeed * 2654435761u + 11u);
    game.input.set_stage_id(1);
    game.input.set_stage_degree(proto::SD_Eazy);
    return game;
}

StressOutcome PlayStress(const StressGame& iGame, int iMaxCommands) {
    std::unique_ptr<Runner> runner;
    switch (iGame.kind) {
        case EngineKind::RPG:
            runner = std::make_unique<RpgRunner>(iGame);
            break;
        case EngineKind::Training:
            runner = std::make_unique<TrainingRunner>(iGame);
            break;
        // Story and wild games both carry the Chess kind and come here.
        default:
            runner = std::make_unique<ChessRunner>(iGame);
            break;
    }
    // The outcome is returned by value, so it outlives the runner and its engine, which are gone
    // when this returns.
    return runner->Run(iMaxCommands);
}

}  // namespace StressTest
