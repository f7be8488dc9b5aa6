/*
 * Connects replay commands with the engines. NewEngine picks and builds the engine for a stage id;
 * SendCommand then asks that engine for its kind and turns each command into the input message or
 * call it takes. A command that this kind does not take is refused with a ReplayError before
 * anything in the engine is changed, so the caller can go on with the same engine.
 */
#include "BackFrame/Engine/Replay/ReplaySend.h"

#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/TrainingEngine.h"

namespace ReplayTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

namespace {

// The array holds the row first and the column second.
proto::Position Position(const Pos& iPos) {
    proto::Position position;
    position.set_row_idx(iPos[0]);
    position.set_col_idx(iPos[1]);
    return position;
}

// A stock plus an award, held at the int32 maximum.
int32_t Added(int32_t iStock, int32_t iAmount) {
    // The sum is made in 64 bits because it may not fit in 32: 2147483000 plus 1000 is 2147484000,
    // which is then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(iStock) + iAmount;
    return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

// The command's word in the file ("build", "award", ...).
std::string CommandWord(const Command& iCommand) {
    // Cut from CommandText, so an error uses the same word as the log header. For a text without a
    // space find gives npos, and the whole text is returned.
    const std::string text = CommandText(iCommand);
    return text.substr(0, text.find(' '));
}

// Does not return, so the code after a call can rely on the command being allowed and use chess or
// rpg without testing it again.
[[noreturn]] void Refuse(EngineKind iKind, const std::string& iWhat) {
    throw ReplayError("the " + EngineName(iKind) + " engine's screen sends no " + iWhat + " command");
}

}  // namespace

// The name goes into the first line of each log, so a change here changes the recorded logs too.
std::string EngineName(EngineKind iKind) {
    switch (iKind) {
        case EngineKind::Chess:
            return "Chess";
        case EngineKind::RPG:
            return "RPG";
        case EngineKind::Training:
            return "Training";
        default:
            return "Base";
    }
}

// ReplayRun gets its kind from the same EngineKindFor, so the logged kind fits the engine built
// here. A kind other than Training and RPG gets a ChessEngine. An exception from a constructor
// passes to the caller.
std::unique_ptr<BaseEngine> NewEngine(const proto::GameInput& iInput, EngineSetup iSetup) {
    switch (EngineKindFor(iInput.stage_id())) {
        case EngineKind::Training:
            return std::make_unique<TrainingEngine>(iInput, std::move(iSetup));
        case EngineKind::RPG:
            return std::make_unique<RPGEngine>(iInput, std::move(iSetup));
        default:
            return std::make_unique<ChessEngine>(iInput, std::move(iSetup));
    }
}

// Gives the engine's own answer for a move and true for any other command it passes on.
bool SendCommand(BaseEngine& ioEngine, const Command& iCommand) {
    const EngineKind kind = ioEngine.Kind();
    // The static casts rely on Kind() telling the object's real class. For a training engine both
    // pointers stay null.
    ChessEngine* chess = kind == EngineKind::Chess ? static_cast<ChessEngine*>(&ioEngine) : nullptr;
    RPGEngine* rpg = kind == EngineKind::RPG ? static_cast<RPGEngine*>(&ioEngine) : nullptr;
    return std::visit(
        [&](const auto& command) -> bool {
            using T = std::decay_t<decltype(command)>;
            // The training screen only drags pieces; buildings, cards and recalls belong to
            // the story and wild screen.
            constexpr bool chessOnly =
                std::is_same_v<T, BuildCmd> || std::is_same_v<T, SupplyCmd> || std::is_same_v<T, RecallCmd>;
            // A move goes through BaseEngine and needs neither pointer. With both null the test
            // below lets nothing but a move through; with rpg set it refuses just the chessOnly
            // commands.
            constexpr bool boardOnly = std::is_same_v<T, MoveCmd>;
            if ((chessOnly && chess == nullptr) || (!boardOnly && chess == nullptr && rpg == nullptr)) {
                Refuse(kind, CommandWord(iCommand));
            }
            if constexpr (std::is_same_v<T, MoveCmd>) {
                proto::ChessInput input;
                *input.mutable_old_pos() = Position(command.from);
                *input.mutable_new_pos() = Position(command.to);
                return ioEngine.MoveChess(input);
            } else if constexpr (std::is_same_v<T, BattleCmd>) {
                ioEngine.GoBattle();
            } else if constexpr (std::is_same_v<T, BuildCmd>) {
                // A building's place is sent as a position with the slot as its row and a fixed
                // column, so slot 2 becomes (2, BuildingSlotColumn).
                proto::SupplyInput input;
                input.set_supply_id(command.id);
                *input.add_targets() = Position({command.slot, static_cast<uint32_t>(BuildingSlotColumn)});
                chess->ExecuteBuild(input);
            } else if constexpr (std::is_same_v<T, SupplyCmd>) {
                proto::SupplyInput input;
                input.set_supply_id(command.id);
                // The targets keep the command's order; a card without targets is sent with an
                // empty list.
                for (const Pos& target : command.targets) {
                    *input.add_targets() = Position(target);
                }
                chess->ExecuteSupply(input);
            } else if constexpr (std::is_same_v<T, EffectCmd>) {
                proto::EffectInput input;
                input.set_effect_id(command.id);
                input.set_is_rpg_effect(command.rpg);
                // One of the two pointers is set here, as an engine with neither was refused
                // above.
                if (chess != nullptr) {
                    chess->SelectEffect(input);
                } else {
                    rpg->SelectEffect(input);
                }
            } else if constexpr (std::is_same_v<T, RenewCmd>) {
                if (chess != nullptr) {
                    chess->CreateEffects();
                } else {
                    rpg->CreateEffects();
                }
            } else if constexpr (std::is_same_v<T, RecallCmd>) {
                chess->RecallGame();
            } else {
                static_assert(std::is_same_v<T, AwardCmd>, "every command needs a way to the engine");
                if (rpg != nullptr) {
                    // The role-playing screen's adverts pay gold only.
                    if (command.stock != Stock::Gold) {
                        Refuse(kind, "wood or iron award");
                    }
                    rpg->SetRsrcGold(Added(rpg->RsrcGold(), command.amount));
                } else if (command.stock == Stock::Gold) {
                    chess->SetRsrcGold(Added(chess->RsrcGold(), command.amount));
                } else if (command.stock == Stock::Wood) {
                    chess->SetRsrcWood(Added(chess->RsrcWood(), command.amount));
                } else {
                    // Takes whatever is neither gold nor wood, so a new Stock value would need its
                    // own branch before this one.
                    chess->SetRsrcIron(Added(chess->RsrcIron(), command.amount));
                }
            }
            return true;
        },
        iCommand);
}

}  // namespace ReplayTest
