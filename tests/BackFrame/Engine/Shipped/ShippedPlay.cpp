/*
 * Plays stages on a live engine with the commands a screen would send and checks after each one
 * that events, board and player record agree. Run notes the counters, calls the engine and hands
 * over to Check, which reads the new events first and then compares the board and the saves with
 * what they told. The free functions list what can be played now, the bots choose from those
 * lists, and PlayOut drives a bot until a result ends the play or the command limit is reached.
 * Faults are collected as text and do not stop the play.
 */
#include "BackFrame/Engine/Shipped/ShippedPlay.h"

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <utility>

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/SupplyTarget.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "Config/CharaConfig.h"
#include "Config/DramaConfig.h"
#include "Config/SupplyConfig.h"

namespace ShippedTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

const std::vector<uint32_t> kWildCharas = {110, 211, 112};
const std::vector<uint32_t> kWildBuildings = {100, 101, 102, 201, 202};

namespace {

std::string Cell(int32_t iRow, int32_t iCol) { return "(" + std::to_string(iRow) + "," + std::to_string(iCol) + ")"; }

// Compares addresses, so two pieces with the same id count as different items.
template <class List, class T>
size_t CountOf(const List& iList, const T* iItem) {
    return static_cast<size_t>(std::count(iList.begin(), iList.end(), iItem));
}

}  // namespace

proto::GameInput StageInput(uint32_t iStageID, proto::StageDegree iDegree, uint32_t iSeed,
                            const std::vector<uint32_t>& iStageBuffs) {
    proto::GameInput input;
    input.set_rand_seed(iSeed);
    input.set_stage_id(iStageID);
    input.set_stage_degree(iDegree);
    for (uint32_t id : iStageBuffs) {
        input.add_stage_buffs(id);
    }
    // Stages from 300 up get their characters and buildings from the input; for 299 and below both
    // lists stay empty.
    if (iStageID > 299) {
        for (uint32_t id : kWildCharas) {
            input.add_chara_list(id);
        }
        for (uint32_t id : kWildBuildings) {
            input.add_building_list(id);
        }
    }
    return input;
}

Play::Play(const proto::GameInput& iInput) {
    EngineSetup setup;
    // The callbacks hold this play's address, so the play must not move or go away while the
    // engine can still call them.
    setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record_; }, [this] { ++saves_; }};
    const std::string command =
        "set-up of stage " + std::to_string(iInput.stage_id()) + " seed " + std::to_string(iInput.rand_seed());
    // The set-up is entered as the first command, so its faults are numbered 1 and the first real
    // command is number 2.
    commands_.push_back(command);
    // The set-up has no state before it, so its scenes, saves and battles are all measured from
    // zero.
    const SaveMark before{0, 0, 0, 0};
    engine_ = std::make_unique<ChessEngine>(iInput, std::move(setup));
    Check(command, before);
}

// The number is the count of commands sent so far, so a fault must be reported after its command
// was entered and before the next one is.
void Play::Fault(const std::string& iCommand, const std::string& iWhat) {
    faults_.push_back("command " + std::to_string(commands_.size()) + " [" + iCommand + "]: " + iWhat);
}

// Returns the index at which the command's own events begin, for Appended to search from. Indexes
// into the event list are kept from command to command, so the list may only grow during a play.
// If the engine throws, Check is skipped and the exception passes on.
size_t Play::Run(const std::string& iCommand, const std::function<void()>& iCommandCall) {
    commands_.push_back(iCommand);
    // Taken before the call, because the engine changes the record, the scenes read and the save
    // counter while it runs.
    const SaveMark before{saves_, static_cast<size_t>(record_.stories_size()), engine_->readDramas.size(), battles_};
    const size_t mark = engine_->Events.size();
    iCommandCall();
    Check(iCommand, before);
    return mark;
}

// Looks at the events from the mark to the end, so an event of the same type from an earlier
// command does not count; with nothing appended the answer is false.
bool Play::Appended(size_t iMark, BtlEvtType iType) const {
    for (size_t i = iMark; i < engine_->Events.size(); ++i) {
        if (engine_->Events[i].Type() == iType) {
            return true;
        }
    }
    return false;
}

void Play::Move(int32_t iOldRow, int32_t iOldCol, int32_t iNewRow, int32_t iNewCol) {
    const std::string command = "MoveChess " + Cell(iOldRow, iOldCol) + " -> " + Cell(iNewRow, iNewCol);
    proto::ChessInput input;
    // The message fields are unsigned, so the cells must not be negative; those of LegalMoves lie
    // on the board.
    input.mutable_old_pos()->set_row_idx(static_cast<uint32_t>(iOldRow));
    input.mutable_old_pos()->set_col_idx(static_cast<uint32_t>(iOldCol));
    input.mutable_new_pos()->set_row_idx(static_cast<uint32_t>(iNewRow));
    input.mutable_new_pos()->set_col_idx(static_cast<uint32_t>(iNewCol));
    bool moved = false;
    Run(command, [&] { moved = engine_->MoveChess(input); });
    if (!moved) {
        Fault(command, "a legal move was refused");
    }
}

void Play::GoBattle() {
    // The text is made before the call and so names the steps left when the fight was ordered.
    const std::string command = "GoBattle with " + std::to_string(engine_->RestStep()) + " steps left";
    const size_t mark = Run(command, [this] { engine_->GoBattle(); });
    // Without the size test, a command that appended nothing would be judged by the last event of
    // an earlier one.
    if (engine_->Events.size() == mark || engine_->Events.back().Type() != BtlEvtType::BattleData) {
        Fault(command, "the fight did not end with BattleData");
    }
}

void Play::Build(int32_t iBuildingID, int32_t iSlot) {
    const std::string command = "ExecuteBuild " + std::to_string(iBuildingID) + " on slot " + std::to_string(iSlot);
    proto::SupplyInput input;
    input.set_supply_id(static_cast<uint32_t>(iBuildingID));
    proto::Position* slot = input.add_targets();
    // The slot number travels as the row, and the fixed column marks the target as a building
    // slot.
    slot->set_row_idx(static_cast<uint32_t>(iSlot));
    slot->set_col_idx(static_cast<uint32_t>(BuildingSlotColumn));
    const size_t mark = Run(command, [&] { engine_->ExecuteBuild(input); });
    // A new building and a rank-up both count as done. RandomBot also sends id 1 for occupied
    // slots, and that is held to the same two events.
    if (!Appended(mark, BtlEvtType::BldingSet) && !Appended(mark, BtlEvtType::BldingRankUp)) {
        Fault(command, "a paid build did nothing");
    }
}

void Play::Supply(int32_t iSupplyID, const CellList& iTargets) {
    std::string command = "ExecuteSupply " + std::to_string(iSupplyID) + " on";
    proto::SupplyInput input;
    input.set_supply_id(static_cast<uint32_t>(iSupplyID));
    // The targets go out in list order, which for a list from SupplyTargets is the order of the
    // card's target kinds.
    for (const Velmont::Cell& cell : iTargets) {
        command += " " + Cell(cell[0], cell[1]);
        proto::Position* target = input.add_targets();
        target->set_row_idx(static_cast<uint32_t>(cell[0]));
        target->set_col_idx(static_cast<uint32_t>(cell[1]));
    }
    const size_t mark = Run(command, [&] { engine_->ExecuteSupply(input); });
    if (!Appended(mark, BtlEvtType::Achieve_S_B)) {
        Fault(command, "a ready, paid card did nothing");
    }
}

void Play::SelectEffect(int32_t iEffectID) {
    const std::string command = "SelectEffect " + std::to_string(iEffectID);
    proto::EffectInput input;
    input.set_effect_id(static_cast<uint32_t>(iEffectID));
    const size_t mark = Run(command, [&] { engine_->SelectEffect(input); });
    if (!Appended(mark, BtlEvtType::SelectEffect)) {
        Fault(command, "a paid effect of the offer was not bought");
    }
}

void Play::RenewOffer() {
    const size_t mark = Run("CreateEffects", [this] { engine_->CreateEffects(); });
    if (!Appended(mark, BtlEvtType::CreateEffect)) {
        Fault("CreateEffects", "no offer");
    }
}

void Play::Recall() {
    const int32_t gold = engine_->RsrcGold();
    // Cleared before Run, because Check runs inside it: with the flag still set, a new result
    // would be reported as a second one and the test for waiting enemies would be skipped.
    over_ = false;
    const size_t mark = Run("RecallGame", [this] { engine_->RecallGame(); });
    // Null when the recall appended nothing, so an older GameStage event cannot pass for the new
    // one.
    const BattleEvent* last = engine_->Events.size() > mark ? &engine_->Events.back() : nullptr;
    // The gold must rise by exactly 150, for example from 40 to 190, and the last event must be
    // the new board phase.
    if (engine_->RsrcGold() != gold + 150 || last == nullptr || last->Type() != BtlEvtType::GameStage ||
        last->ExtrasText() != "[true]") {
        Fault("RecallGame", "the recall did not bring 150 gold and a new board phase");
    }
}

// Goes through the events not seen before and keeps the play's picture up to date: battles,
// scenes, results, offer, marked cells and placed pieces. The order matters, since CheckPlacement
// reads placed_ and CheckSaves reads battles_, both filled by the loop. checked_ then moves to the
// end, so no event is counted twice.
void Play::Check(const std::string& iCommand, const SaveMark& iBefore) {
    const std::deque<BattleEvent>& events = engine_->Events;
    for (size_t i = checked_; i < events.size(); ++i) {
        const BattleEvent& event = events[i];
        switch (event.Type()) {
            case BtlEvtType::Debug:
                Fault(iCommand, "Debug " + event.ExtrasText());
                break;
            case BtlEvtType::BattleData:
                ++battles_;
                break;
            case BtlEvtType::DramaShow: {
                // The type is tested before the value is read; a scene without its config is a
                // fault and enters neither scene list.
                if (!event.Holds<const DramaConfig*>(0) || event.Get<const DramaConfig*>(0) == nullptr) {
                    Fault(iCommand, "DramaShow without its scene: " + event.ExtrasText());
                    break;
                }
                const int32_t id = event.Get<const DramaConfig*>(0)->ID();
                // A scene counts as the closing one of a lost story stage just when the very next
                // event is a lost GameResult and the stage lies in 100 to 299. A scene that is the
                // last event so far goes to the shown scenes.
                const bool lostScene = i + 1 < events.size() && events[i + 1].Type() == BtlEvtType::GameResult &&
                                       events[i + 1].Holds<bool>(0) && !events[i + 1].Get<bool>(0) &&
                                       engine_->stageID >= 100 && engine_->stageID <= 299;
                (lostScene ? lostScenes_ : scenesShown_).push_back(id);
                break;
            }
            case BtlEvtType::GameResult:
                CheckResult(iCommand, i);
                break;
            case BtlEvtType::CreateEffect:
                // The new offer replaces the old one, as the marked cells below are replaced by
                // those of the newest wave.
                offer_ = OfferedRows<BuffConfig>(event);
                break;
            case BtlEvtType::EnemyPosition:
                marked_ = WaveCells(event);
                break;
            case BtlEvtType::CreateChess:
            case BtlEvtType::MoveChess:
                // Keyed by the piece's address. A removed piece keeps its entry with false, which
                // lets CheckPlacement tell a removed piece from one that was never announced.
                placed_[event.Source()] = true;
                break;
            case BtlEvtType::RemoveChess:
                placed_[event.Source()] = false;
                break;
            default:
                break;
        }
    }
    checked_ = events.size();
    CheckPlacement(iCommand);
    CheckSaves(iCommand, iBefore);
    // Between commands of a board phase a wave waits and steps are left for it.
    if (!over_ && (engine_->RestStep() <= 0 || engine_->nextRound.empty())) {
        Fault(iCommand, "the stage goes on with " + std::to_string(engine_->RestStep()) + " steps and " +
                            std::to_string(engine_->nextRound.size()) + " enemies waiting");
    }
}

// Checks one GameResult against the engine's state and the events before it. It runs while Check
// walks the events, but the engine has already finished the command, so its lists show the state
// after the whole command.
void Play::CheckResult(const std::string& iCommand, size_t iAt) {
    const BattleEvent& event = engine_->Events[iAt];
    // The reads below need these three types in this order. A result of another shape is reported
    // and not recorded, so it does not end the stage for PlayOut.
    if (event.ExtraCount() != 3 || !event.Holds<bool>(0) || !event.Holds<int32_t>(1) ||
        !event.Holds<proto::StageDegree>(2)) {
        Fault(iCommand, "GameResult with the wrong values " + event.ExtrasText());
        return;
    }
    const bool won = event.Get<bool>(0);
    // Recall is what clears the flag, so two results in a row without it are a fault.
    if (over_) {
        Fault(iCommand, "a second result without a recall");
    }
    over_ = true;
    results_.push_back(won);
    if (event.Get<int32_t>(1) != engine_->stageID || event.Get<proto::StageDegree>(2) != engine_->stgDegree) {
        Fault(iCommand, "GameResult for another stage or degree " + event.ExtrasText());
    }
    if (won) {
        // A win needs at least one character of the player, no wave waiting and no enemy left.
        if (engine_->allCharas.empty() || !engine_->nextRound.empty() || !engine_->allEnemies.empty()) {
            Fault(iCommand, "a victory with waves or enemies left, or without characters");
        }
        // The stage's win bonus, announced before the scenes of the stage's end.
        const uint32_t bonus = static_cast<uint32_t>(std::abs(engine_->stageID % 10)) * 100u + 100u;
        // Stage 203 ends in 3, so its bonus is 3 * 100 + 100 = 400; stage 110 ends in 0 and gives
        // 100.
        bool announced = false;
        // Walks back from the event before the result and stops at the previous BattleData, so a
        // bonus of an earlier fight is not accepted. Testing i before lowering it ends the walk at
        // index 0 without wrapping the unsigned index.
        for (size_t i = iAt; i-- > 0 && engine_->Events[i].Type() != BtlEvtType::BattleData;) {
            const BattleEvent& exp = engine_->Events[i];
            if (exp.Type() == BtlEvtType::VictoryExp && exp.Delay() == 1.0f && exp.Holds<uint32_t>(0) &&
                exp.Get<uint32_t>(0) == bonus) {
                announced = true;
            }
        }
        if (!announced) {
            Fault(iCommand, "a victory without VictoryExp [" + std::to_string(bonus) + "u]");
        }
    } else {
        if (!engine_->allCharas.empty()) {
            Fault(iCommand, "a defeat with the player's characters left");
        }
        const bool story = engine_->stageID >= 100 && engine_->stageID <= 299;
        // Stages 100 to 199 close a defeat with a scene from 20 to 24, stages 200 to 299 with one
        // from 10 to 14.
        const int32_t first = engine_->stageID <= 199 ? 20 : 10;
        const BattleEvent* before = iAt > 0 ? &engine_->Events[iAt - 1] : nullptr;
        // The scene must be the event directly before the result; one further back does not count.
        const bool scene = before != nullptr && before->Type() == BtlEvtType::DramaShow &&
                           before->Holds<const DramaConfig*>(0) && before->Get<const DramaConfig*>(0) != nullptr;
        if (story) {
            // The -1 for a missing scene lies below both ranges, so it fails the same test as a
            // wrong scene. Stages outside 100 to 299 need no closing scene.
            const int32_t id = scene ? before->Get<const DramaConfig*>(0)->ID() : -1;
            if (id < first || id >= first + 5) {
                Fault(iCommand, "a lost story stage without its closing scene " + std::to_string(first) + "-" +
                                    std::to_string(first + 4));
            }
        }
    }
}

// Compares board and lists in both directions: first each piece on a cell against its own
// position, the announced events and the side lists, then the resources and the player's
// characters in the lists against the cells. Waiting enemies are not checked the second way, so
// one of them may be on no cell.
void Play::CheckPlacement(const std::string& iCommand) {
    ChessEngine& engine = *engine_;
    std::set<const CheBase*> onBoard;
    for (int32_t r = 0; r < engine.rowCount; ++r) {
        for (int32_t c = 0; c < engine.colCount; ++c) {
            CheBase* piece = engine.GetTile(r, c).Chess;
            if (piece == nullptr) {
                continue;
            }
            const auto fault = [&](const std::string& iWhat) {
                Fault(iCommand, "piece " + std::to_string(piece->id) + " on " + Cell(r, c) + " " + iWhat);
            };
            // The insert fails when the same piece was already met on an earlier cell.
            if (!onBoard.insert(piece).second) {
                fault("stands on two cells");
            }
            if (piece->rowIdx != r || piece->colIdx != c) {
                fault("believes it is on " + Cell(piece->rowIdx, piece->colIdx));
            }
            const auto placed = placed_.find(piece);
            if (placed == placed_.end() || !placed->second) {
                fault(placed == placed_.end() ? "was never announced" : "was removed");
            }
            if (const CheChara* chara = piece->AsChara()) {
                // The two counts must add up to 1: 0 means that neither the player nor the waiting
                // wave holds the piece, 2 that it is held twice. allEnemies is not counted, so a
                // piece held there alone is a fault between commands.
                const size_t sides = CountOf(engine.allCharas, chara) + CountOf(engine.nextRound, chara);
                if (sides != 1) {
                    fault("is held by " + std::to_string(sides) + " side lists");
                }
                if (chara->state != CharaState::Alive || chara->HP() <= 0) {
                    fault("is not alive (" + std::to_string(chara->HP()) + " hit points)");
                }
            } else if (const CheRsrc* rsrc = piece->AsRsrc()) {
                if (CountOf(engine.allRsrcs, rsrc) != 1) {
                    fault("is not in the resource list once");
                }
            } else {
                fault("is neither a character nor a resource");
            }
        }
    }
    for (const CheRsrc* rsrc : engine.allRsrcs) {
        if (onBoard.count(rsrc) == 0) {
            Fault(iCommand, "resource " + std::to_string(rsrc->id) + " is listed but on no cell");
        }
    }
    for (const CheChara* chara : engine.allCharas) {
        if (onBoard.count(chara) == 0) {
            Fault(iCommand, "character " + std::to_string(chara->id) + " of the player is listed but on no cell");
        }
        // The loop visits the list entry by entry, so a character listed twice is reported twice.
        if (CountOf(engine.allCharas, chara) != 1) {
            Fault(iCommand, "character " + std::to_string(chara->id) + " is listed twice");
        }
    }
}

// Holds the command to at most one fight and one save, and a save to the end of a fight. All
// numbers are differences from the mark taken before the command, so earlier fights and saves do
// not disturb them.
void Play::CheckSaves(const std::string& iCommand, const SaveMark& iBefore) {
    const int saved = saves_ - iBefore.saves;
    const size_t storiesBefore = iBefore.stories;
    const size_t readBefore = iBefore.read;
    const size_t added = static_cast<size_t>(record_.stories_size()) - storiesBefore;
    const int fights = battles_ - iBefore.battles;
    if (fights > 1) {
        Fault(iCommand, std::to_string(fights) + " battles in one command");
    }
    if (saved == 0) {
        if (added != 0) {
            Fault(iCommand, "scenes were added to the record without a save");
        }
        // Scenes read before the command had to be saved by this fight. With none read before, a
        // fight without a save is accepted, even if scenes were read during the command.
        if (readBefore > 0 && fights > 0) {
            Fault(iCommand, "a fight ended with scenes read and nothing saved");
        }
        return;
    }
    // A save without a fight, such as one during the set-up, is a fault too.
    if (saved != 1 || fights != 1) {
        Fault(iCommand, std::to_string(saved) + " saves after " + std::to_string(fights) + " battles in one command");
        return;
    }
    // The save at the end of the fight appends every scene read so far in the stage, in
    // the order read; scenes shown later in the same command come after it.
    if (added < readBefore || added > engine_->readDramas.size()) {
        Fault(iCommand, "the save added " + std::to_string(added) + " scenes, " + std::to_string(readBefore) +
                            " were read before the command and " + std::to_string(engine_->readDramas.size()) +
                            " after");
        return;
    }
    // The new entries must equal the start of the list of scenes read. With 2 read before the
    // command and 4 after it, a save of 2, 3 or 4 scenes gets here, so the index stays within both
    // lists.
    for (size_t i = 0; i < added; ++i) {
        const uint32_t savedID = record_.stories(static_cast<int>(storiesBefore + i));
        if (savedID != static_cast<uint32_t>(engine_->readDramas.at(i)->ID())) {
            Fault(iCommand, "saved scene " + std::to_string(savedID) + " is not the scene read " +
                                std::to_string(i + 1) + "th");
        }
    }
}

// Writes the events as text that can be compared between two plays. Addresses differ from run to
// run, so pieces are named by the order in which they first appear, with their id behind it.
std::vector<std::string> Play::EventLog() const {
    std::map<const CheBase*, int> names;
    const auto name = [&names](const CheBase* iPiece) {
        // The size is read before the insert, so the first piece becomes #0; a known piece keeps
        // its number. With id 110 the first name is "#0:110".
        const auto [it, fresh] = names.emplace(iPiece, static_cast<int>(names.size()));
        static_cast<void>(fresh);
        return "#" + std::to_string(it->second) + ":" + std::to_string(iPiece->id);
    };
    std::vector<std::string> lines;
    for (const BattleEvent& event : engine_->Events) {
        std::ostringstream line;
        line << BtlEvtTypeName(event.Type()) << " " << event.Delay();
        // The source is named before the target, which fixes the numbers when both appear for the
        // first time in one event.
        if (event.Source() != nullptr) {
            line << " " << name(event.Source());
        }
        if (event.Target() != nullptr) {
            line << " ->" << name(event.Target());
        }
        line << " " << event.ExtrasText();
        lines.push_back(line.str());
    }
    return lines;
}

namespace {

// A player piece the screen lets the player drag.
bool Draggable(const BaseEngine& iEngine, const CheBase* iPiece) {
    // Characters of the waiting wave can stand on the board too; they are in nextRound and not in
    // allCharas, so they fail this test.
    if (const CheChara* chara = iPiece->AsChara()) {
        return CountOf(iEngine.allCharas, chara) == 1;
    }
    if (const CheRsrc* rsrc = iPiece->AsRsrc()) {
        return CountOf(iEngine.allRsrcs, rsrc) == 1;
    }
    return false;
}

// What a cell holds for the merge rule: the class and the id of its piece.
struct Key {
    int kind = 0;  // 0 empty, 1 character, 2 resource, 3 anything else
    int32_t id = 0;
    // Class and id must both agree, so a character and a resource with the same number never form
    // a group.
    bool operator==(const Key&) const = default;
};

Key KeyOf(const CheBase* iPiece) {
    if (iPiece == nullptr) {
        return {};
    }
    if (iPiece->AsChara() != nullptr) {
        return {1, iPiece->id};
    }
    if (iPiece->AsRsrc() != nullptr) {
        return {2, iPiece->id};
    }
    return {3, iPiece->id};
}

// The group of equal pieces the cell joins on the grid; the scratch lists are reused from
// call to call.
struct GroupScratch {
    std::vector<char> seen;
    std::vector<std::pair<int32_t, int32_t>> frontier;
};

size_t GroupSize(const std::vector<std::vector<Key>>& iGrid, int32_t iRow, int32_t iCol, GroupScratch& ioScratch) {
    const Key key = iGrid.at(static_cast<size_t>(iRow)).at(static_cast<size_t>(iCol));
    // Empty cells and pieces that are neither character nor resource belong to no group, although
    // two such cells would compare equal.
    if (key.kind != 1 && key.kind != 2) {
        return 0;
    }
    const int32_t rows = static_cast<int32_t>(iGrid.size());
    // Takes the width from the first row, so the grid must have at least one row and all rows the
    // same length.
    const int32_t cols = static_cast<int32_t>(iGrid.front().size());
    const auto equal = [&](int32_t iR, int32_t iC) {
        return iR >= 0 && iC >= 0 && iR < rows && iC < cols &&
               iGrid.at(static_cast<size_t>(iR)).at(static_cast<size_t>(iC)) == key;
    };
    // Most cells have no equal neighbour at all.
    if (!equal(iRow - 1, iCol) && !equal(iRow, iCol - 1) && !equal(iRow, iCol + 1) && !equal(iRow + 1, iCol)) {
        return 1;
    }
    // One flat list for the whole board: with 6 columns the cell (2, 3) is entry 2 * 6 + 3 = 15.
    ioScratch.seen.assign(static_cast<size_t>(rows * cols), 0);
    ioScratch.seen.at(static_cast<size_t>(iRow * cols + iCol)) = 1;
    ioScratch.frontier.assign(1, {iRow, iCol});
    size_t size = 1;
    while (!ioScratch.frontier.empty()) {
        const auto [r, c] = ioScratch.frontier.back();
        ioScratch.frontier.pop_back();
        const std::pair<int32_t, int32_t> next[] = {{r - 1, c}, {r, c - 1}, {r, c + 1}, {r + 1, c}};
        for (const auto& [nr, nc] : next) {
            if (!equal(nr, nc)) {
                continue;
            }
            const size_t at = static_cast<size_t>(nr * cols + nc);
            if (ioScratch.seen.at(at) == 0) {
                // Marked when it is queued and not when it is visited, so a cell reached from two
                // neighbours is counted once.
                ioScratch.seen.at(at) = 1;
                ++size;
                ioScratch.frontier.push_back({nr, nc});
            }
        }
    }
    return size;
}

// Whether the screen offers the cell for a supply target of the kind.
bool Offered(ChessEngine& ioEngine, SupplyTarget iKind, int32_t iRow, int32_t iCol, const CheChara* iFirstChara) {
    const ChessTile& tile = ioEngine.GetTile(iRow, iCol);
    const CheBase* piece = tile.Chess;
    const CheChara* chara = piece != nullptr ? piece->AsChara() : nullptr;
    switch (iKind) {
        case SupplyTarget::Tile:
            return !tile.locked;
        case SupplyTarget::Empty:
            return !tile.locked && piece == nullptr;
        case SupplyTarget::Chess:
            // Characters and resources count here, buildings do not.
            return piece != nullptr && piece->AsBldng() == nullptr;
        case SupplyTarget::Chara:
            return chara != nullptr;
        case SupplyTarget::Rsrc:
            return piece != nullptr && piece->AsRsrc() != nullptr;
        case SupplyTarget::CharaLv2:
            return chara != nullptr && chara->Cfg().Rank() < 3;
        case SupplyTarget::CharaDiff:
            // Needs a character picked for an earlier target of the card; while there is none, no
            // cell is offered.
            return chara != nullptr && iFirstChara != nullptr && chara->Cfg().Type() != iFirstChara->Cfg().Type();
        case SupplyTarget::ChessUnRanged:
            // The screen leaves out pieces whose moves carry a range change; a piece with
            // no move buffs at all is always offered.
            return piece != nullptr && piece->AsBldng() == nullptr && piece->MoveSelf.empty();
        case SupplyTarget::CharaNormal:
            return chara != nullptr && chara->Cfg().ID() < 300;
        default:
            return false;
    }
}

}  // namespace

// Chooses one cell for each target kind of the card, in the card's order. iPick gets the number of
// cells offered and must return an index below it. The result is empty as soon as one kind has no
// cell to offer, while a card without target kinds yields an empty list.
std::optional<CellList> SupplyTargets(ChessEngine& ioEngine, const BaseSupply& iCard,
                                      const std::function<int32_t(int32_t)>& iPick) {
    CellList picked;
    const CheChara* firstChara = nullptr;
    for (SupplyTarget kind : iCard.Cfg().Types()) {
        CellList offered;
        for (int32_t r = 0; r < ioEngine.rowCount; ++r) {
            for (int32_t c = 0; c < ioEngine.colCount; ++c) {
                const Velmont::Cell cell{r, c};
                // A cell already chosen for this card is not offered for a later target.
                if (std::find(picked.begin(), picked.end(), cell) == picked.end() &&
                    Offered(ioEngine, kind, r, c, firstChara)) {
                    offered.push_back(cell);
                }
            }
        }
        if (offered.empty()) {
            return std::nullopt;
        }
        const Velmont::Cell cell = offered.at(static_cast<size_t>(iPick(static_cast<int32_t>(offered.size()))));
        picked.push_back(cell);
        const CheBase* piece = ioEngine.GetTile(cell[0], cell[1]).Chess;
        // A picked resource leaves this null, so a later pick can still supply the first
        // character.
        if (firstChara == nullptr && piece != nullptr) {
            firstChara = piece->AsChara();
        }
    }
    return picked;
}

// Lists the builds by building row and then by slot, so the front entry is the first affordable
// row on its lowest fitting slot. Id 1 is left out; RandomBot adds it by itself.
std::vector<BuildCmd> PaidBuilds(const ChessEngine& iEngine) {
    std::vector<BuildCmd> builds;
    const int32_t slots = static_cast<int32_t>(iEngine.bldCheGrp.size());
    for (const BuildingConfig* row : iEngine.buildings) {
        if (row->ID() == 1 || iEngine.RsrcWood() < row->Cost()) {
            continue;
        }
        for (int32_t slot = 0; slot < slots; ++slot) {
            const CheBldng* standing = iEngine.bldCheGrp.at(static_cast<size_t>(slot));
            // An empty slot is left to CheckBuilding. An occupied one takes just the same building
            // up to rank 4, and the wood must also cover the extra cost: with cost 30 and extra
            // 20, 49 wood is too little and 50 is enough.
            if (standing == nullptr ? iEngine.CheckBuilding(*row)
                                    : standing->id == row->ID() && standing->rank <= 4 &&
                                          iEngine.RsrcWood() >= row->Cost() + standing->RankUpExtraCost()) {
                builds.push_back({row->ID(), slot});
            }
        }
    }
    return builds;
}

std::vector<MoveCmd> LegalMoves(BaseEngine& ioEngine) {
    std::vector<MoveCmd> moves;
    for (int32_t r = 0; r < ioEngine.rowCount; ++r) {
        for (int32_t c = 0; c < ioEngine.colCount; ++c) {
            CheBase* piece = ioEngine.GetTile(r, c).Chess;
            if (piece == nullptr || !Draggable(ioEngine, piece)) {
                continue;
            }
            const int32_t range = piece->FinalRange();
            // The loops cover a square cut off at the board's edges, and the distance test narrows
            // it to a diamond. With range 2 the offset (1, 1) has distance 2 and stays, (2, 1) has
            // distance 3 and is dropped. Range 0 leaves the piece's own cell, which is no move.
            for (int32_t nr = std::max(0, r - range); nr <= std::min(ioEngine.rowCount - 1, r + range); ++nr) {
                for (int32_t nc = std::max(0, c - range); nc <= std::min(ioEngine.colCount - 1, c + range); ++nc) {
                    const int32_t distance = std::abs(nr - r) + std::abs(nc - c);
                    if (distance == 0 || distance > range) {
                        continue;
                    }
                    const ChessTile& tile = ioEngine.GetTile(nr, nc);
                    // An occupied cell is a legal goal unless its piece has range 0, since the two
                    // pieces change places.
                    if (tile.locked || (tile.Chess != nullptr && tile.Chess->range == 0)) {
                        continue;
                    }
                    moves.push_back({r, c, nr, nc});
                }
            }
        }
    }
    return moves;
}

// Tries each legal move on a grid of keys and returns the one with the highest score, or nothing
// when there is no legal move. The engine's board is read but not changed.
std::optional<MergeMove> BestMergeMove(BaseEngine& ioEngine, const CellList& iAvoid) {
    const std::vector<MoveCmd> moves = LegalMoves(ioEngine);
    if (moves.empty()) {
        return std::nullopt;
    }
    // Built once and altered in place for each move, which saves a copy of the board per move.
    std::vector<std::vector<Key>> grid(static_cast<size_t>(ioEngine.rowCount),
                                       std::vector<Key>(static_cast<size_t>(ioEngine.colCount)));
    for (int32_t r = 0; r < ioEngine.rowCount; ++r) {
        for (int32_t c = 0; c < ioEngine.colCount; ++c) {
            grid.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)) = KeyOf(ioEngine.GetTile(r, c).Chess);
        }
    }
    const auto avoided = [&iAvoid](int32_t iRow, int32_t iCol) {
        return std::find(iAvoid.begin(), iAvoid.end(), Velmont::Cell{iRow, iCol}) != iAvoid.end();
    };
    // A character standing on a marked cell when the wave arrives is lost: in the last
    // steps saving one counts more than any merge.
    const int64_t weight = ioEngine.restStep <= 3 ? 5000 : 50;
    // Positive for a character leaving a marked cell, negative for one entering it, and 0 when
    // both cells are marked or neither is. Resources and empty cells do not count.
    const auto safety = [&](const CheBase* iPiece, int32_t iFromRow, int32_t iFromCol, int32_t iToRow,
                            int32_t iToCol) -> int64_t {
        if (iPiece == nullptr || iPiece->AsChara() == nullptr) {
            return 0;
        }
        return (avoided(iFromRow, iFromCol) ? weight : 0) - (avoided(iToRow, iToCol) ? weight : 0);
    };
    std::optional<MergeMove> best;
    int64_t bestScore = std::numeric_limits<int64_t>::min();
    GroupScratch scratch;
    for (const MoveCmd& move : moves) {
        // The grid as the move leaves it, put back after the look.
        Key& from = grid.at(static_cast<size_t>(move.oldRow)).at(static_cast<size_t>(move.oldCol));
        Key& to = grid.at(static_cast<size_t>(move.newRow)).at(static_cast<size_t>(move.newCol));
        std::swap(from, to);
        // The swap touched the keys alone, so the engine's tiles still show both pieces where they
        // stood before the move.
        const CheBase* piece = ioEngine.GetTile(move.oldRow, move.oldCol).Chess;
        const CheBase* other = ioEngine.GetTile(move.newRow, move.newCol).Chess;
        // After the swap the new cell holds the dragged piece and the old cell the displaced one,
        // if any. Either can complete a group, and the larger group counts.
        const size_t group =
            std::max(GroupSize(grid, move.newRow, move.newCol, scratch),
                     from.kind != 0 ? GroupSize(grid, move.oldRow, move.oldCol, scratch) : size_t{0});
        // Must be undone before the next move is tried, or later moves would be judged on a wrong
        // board.
        std::swap(from, to);
        // Merges first, characters before resources, the larger and the higher the better;
        // then moves that take characters off the marked cells or make a pair.
        int64_t score = safety(piece, move.oldRow, move.oldCol, move.newRow, move.newCol) +
                        safety(other, move.newRow, move.newCol, move.oldRow, move.oldCol);
        if (group >= 3) {
            // Three characters led by one of rank 1 give 3 * 1000 + 500 + 10 = 3510. One more
            // piece is worth more than the bonus for characters, so four resources of that rank,
            // at 4010, come first.
            score += static_cast<int64_t>(group) * 1000 + (piece->AsChara() != nullptr ? 500 : 0) + piece->rank * 10;
        } else if (group == 2) {
            score += 1;
        }
        // Among equal scores the first in the order of LegalMoves stays, so the same board gives
        // the same move. The lowest possible start value lets even a move with a negative score be
        // chosen.
        if (score > bestScore) {
            bestScore = score;
            best = MergeMove{move, group};
        }
    }
    return best;
}

bool Usable(const ChessEngine& iEngine, const BaseSupply& iCard) {
    return iCard.CoolDown() == 0 && iEngine.RsrcGold() >= iCard.Cost();
}

// The constant pick takes the first offered cell, by row and then column, for each target. A card
// that is ready and paid but lacks a target is passed over for the next one.
std::optional<SupplyUse> FirstUsableSupply(ChessEngine& ioEngine) {
    for (const BaseSupply* card : ioEngine.Supplies()) {
        if (!Usable(ioEngine, *card)) {
            continue;
        }
        if (std::optional<CellList> targets = SupplyTargets(ioEngine, *card, [](int32_t) { return 0; })) {
            return SupplyUse{card->Cfg().ID(), std::move(*targets)};
        }
    }
    return std::nullopt;
}

// Joins the cell lists held in the event's first two values. A value of another type is skipped,
// so an event without lists yields no cells.
CellList WaveCells(const BattleEvent& iEnemyPosition) {
    CellList cells;
    for (size_t part = 0; part < 2; ++part) {
        if (iEnemyPosition.Holds<CellList>(part)) {
            const CellList& marked = iEnemyPosition.Get<CellList>(part);
            cells.insert(cells.end(), marked.begin(), marked.end());
        }
    }
    return cells;
}

// Sends one command per call, the first that is possible in a fixed order: a fresh offer, an
// effect, a build, a card, a move. The fight is ordered just when no legal move exists.
void GreedyBot::Act(Play& ioPlay) {
    ChessEngine& engine = ioPlay.Engine();

    // One fresh offer per board phase, as after a rewarded advert.
    if (!engine.effects.empty() && renewedAtRound_ != ioPlay.Battles()) {
        // The battle count serves as the number of the board phase. Noting it here makes the next
        // call go on to the other commands instead of renewing again.
        renewedAtRound_ = ioPlay.Battles();
        ioPlay.RenewOffer();
        return;
    }
    const std::vector<const BuffConfig*>& offer = ioPlay.Offer();
    if (!offer.empty() && engine.RsrcIron() >= engine.EffectBuildingCost()) {
        ioPlay.SelectEffect(offer.front()->ID());
        return;
    }

    const std::vector<BuildCmd> builds = PaidBuilds(engine);
    if (!builds.empty()) {
        ioPlay.Build(builds.front().id, builds.front().slot);
        return;
    }

    if (const std::optional<SupplyUse> use = FirstUsableSupply(engine)) {
        ioPlay.Supply(use->id, use->targets);
        return;
    }

    if (const std::optional<MergeMove> best = BestMergeMove(engine, ioPlay.MarkedCells())) {
        ioPlay.Move(best->move.oldRow, best->move.oldCol, best->move.newRow, best->move.newCol);
    } else {
        ioPlay.GoBattle();
    }
}

// Returns 0 to iCount - 1; the distribution includes both ends, so iCount must be at least 1. The
// standard does not fix how it maps the generator's numbers, so a seed repeats a play for certain
// just with the same standard library.
int32_t RandomBot::Below(int32_t iCount) {
    return std::uniform_int_distribution<int32_t>(0, iCount - 1)(random_);
}

// One roll from 0 to 99 picks the command: 0 fights, 1 to 5 renew the offer, 6 to 11 buy an
// effect, 12 to 19 build, 20 to 29 play a card and the rest move. A choice that is not possible
// falls through to the next ones: a 3 without effects tries the purchase, then a build, then a
// card, and ends with a move.
void RandomBot::Act(Play& ioPlay) {
    ChessEngine& engine = ioPlay.Engine();
    const int32_t roll = Below(100);
    if (roll < 1) {
        ioPlay.GoBattle();
        return;
    }
    if (roll < 6 && !engine.effects.empty()) {
        ioPlay.RenewOffer();
        return;
    }
    if (roll < 12) {
        const std::vector<const BuffConfig*>& offer = ioPlay.Offer();
        if (!offer.empty() && engine.RsrcIron() >= engine.EffectBuildingCost()) {
            ioPlay.SelectEffect(offer.at(static_cast<size_t>(Below(static_cast<int32_t>(offer.size()))))->ID());
            return;
        }
    }
    if (roll < 20) {
        std::vector<BuildCmd> builds = PaidBuilds(engine);
        // Adds id 1 for each occupied slot, without a test of the wood.
        for (int32_t slot = 0; slot < static_cast<int32_t>(engine.bldCheGrp.size()); ++slot) {
            if (engine.bldCheGrp.at(static_cast<size_t>(slot)) != nullptr) {
                builds.push_back({1, slot});
            }
        }
        if (!builds.empty()) {
            const BuildCmd build = builds.at(static_cast<size_t>(Below(static_cast<int32_t>(builds.size()))));
            ioPlay.Build(build.id, build.slot);
            return;
        }
    }
    if (roll < 30) {
        std::vector<const BaseSupply*> ready;
        for (const BaseSupply* card : engine.Supplies()) {
            if (Usable(engine, *card)) {
                ready.push_back(card);
            }
        }
        if (!ready.empty()) {
            const BaseSupply* card = ready.at(static_cast<size_t>(Below(static_cast<int32_t>(ready.size()))));
            // Each target costs one more draw from the bot's generator. If a target kind has no
            // cell, the bot moves instead.
            if (const std::optional<CellList> targets =
                    SupplyTargets(engine, *card, [this](int32_t iCount) { return Below(iCount); })) {
                ioPlay.Supply(card->Cfg().ID(), *targets);
                return;
            }
        }
    }
    const std::vector<MoveCmd> moves = LegalMoves(engine);
    if (moves.empty()) {
        ioPlay.GoBattle();
        return;
    }
    const MoveCmd move = moves.at(static_cast<size_t>(Below(static_cast<int32_t>(moves.size()))));
    ioPlay.Move(move.oldRow, move.oldCol, move.newRow, move.newCol);
}

// Recalls the game once, after the first defeat; a victory or a second defeat ends the play. Needs
// at least one result, which PlayOut makes sure of.
bool RecklessBot::AfterResult(Play& ioPlay) {
    if (recalled_ || ioPlay.Results().back()) {
        return false;
    }
    recalled_ = true;
    ioPlay.Recall();
    return true;
}

// Lets the bot act until AfterResult declines to go on or the limit is used up. Reaching the limit
// reports nothing, so a caller has to look at the results to know whether the stage ended.
void PlayOut(Play& ioPlay, Bot& ioBot, int iMaxCommands) {
    size_t handled = 0;
    for (int sent = 0; sent < iMaxCommands; ++sent) {
        // Tested before the bot acts, so a result that came with the set-up is handled before any
        // command is sent.
        if (ioPlay.Results().size() > handled) {
            handled = ioPlay.Results().size();
            if (!ioBot.AfterResult(ioPlay)) {
                return;
            }
            // Handling a result uses up one of the allowed commands, and the results are looked at
            // again before the bot acts, in case the recall brought a new one.
            continue;
        }
        ioBot.Act(ioPlay);
    }
}

}  // namespace ShippedTest
