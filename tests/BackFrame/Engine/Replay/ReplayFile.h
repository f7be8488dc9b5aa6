#pragma once

// A replay: the input a play screen builds an engine from, the player record the engine
// reads (story scenes seen, the role-playing progress), and the commands the screen sent,
// in order. Stored as a small text file:
//
//   # comments and blank lines anywhere
//   [input]                      proto::GameInput in protobuf text format
//   stage_id: 105
//   [record]                     optional: proto::UserData in protobuf text format
//   stories: 3
//   [commands]                   one command per line:
//   move 3 2 3 3                 MoveChess, old row and column, new row and column
//   battle                       GoBattle (fight now)
//   build 100 2                  ExecuteBuild, building row (1: demolish) and slot row
//   supply 2 3,4 5,6             ExecuteSupply, supply row and the picked cells (maybe none)
//   effect 7                     SelectEffect; "effect 3001 rpg" for a role-playing effect row
//   renew                        CreateEffects (a new offer after an advert)
//   recall                       RecallGame (the wave again after an advert)
//   award gold 50                an advert's stock reward through the stock setter
//
// A malformed file is a broken test input: ReplayError names the file and the line.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shared.pb.h"

namespace ReplayTest {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Pos = std::array<uint32_t, 2>;

struct MoveCmd {
    Pos from{};
    Pos to{};
    bool operator==(const MoveCmd&) const = default;
};
struct BattleCmd {
    bool operator==(const BattleCmd&) const = default;
};
struct BuildCmd {
    uint32_t id = 0;
    uint32_t slot = 0;
    bool operator==(const BuildCmd&) const = default;
};
struct SupplyCmd {
    uint32_t id = 0;
    std::vector<Pos> targets;
    bool operator==(const SupplyCmd&) const = default;
};
struct EffectCmd {
    uint32_t id = 0;
    // The row is a role-playing effect row (EffectInput's is_rpg_effect).
    bool rpg = false;
    bool operator==(const EffectCmd&) const = default;
};
struct RenewCmd {
    bool operator==(const RenewCmd&) const = default;
};
struct RecallCmd {
    bool operator==(const RecallCmd&) const = default;
};
enum class Stock { Gold, Wood, Iron };
struct AwardCmd {
    Stock stock = Stock::Gold;
    int32_t amount = 0;
    bool operator==(const AwardCmd&) const = default;
};

using Command = std::variant<MoveCmd, BattleCmd, BuildCmd, SupplyCmd, EffectCmd, RenewCmd, RecallCmd, AwardCmd>;

// The command's line in the file format, e.g. "supply 2 3,4 5,6".
std::string CommandText(const Command& iCommand);

struct Replay {
    proto::GameInput input;
    std::optional<proto::UserData> record;
    std::vector<Command> commands;
    // Where it came from, for messages: the file name and each command's line; empty for
    // a replay built in memory.
    std::string source;
    std::vector<int> commandLines;

    // "<source>:<line>" of command iIndex, or "command <n>" without a file.
    std::string Where(size_t iIndex) const;
};

// Same input, record and commands; where they came from does not count.
bool operator==(const Replay& iLeft, const Replay& iRight);

// Parses the text; iSource names it in error messages.
Replay ParseReplay(std::string_view iText, const std::string& iSource);
Replay ReadReplay(const std::filesystem::path& iPath);
// The file text; iComment lines go on top, each as "# ...".
std::string WriteReplay(const Replay& iReplay, const std::vector<std::string>& iComment = {});

}  // namespace ReplayTest
