#pragma once

// The engine's classes by name only, for headers that merely point at them: the event
// record and the data layer can then refer to pieces, boards and effects without pulling
// in the engine.

#include <array>
#include <cstdint>
#include <vector>

class BuffConfig;
class BuildingConfig;
class CharaConfig;
class DramaConfig;
class EnemyConfig;
class ResourceConfig;
class RPGCmnCfg;
class SkillConfig;
class StageBuffConfig;
class StageConfig;
class SupplyConfig;

namespace Velmont {

class BaseBuff;
class BaseEffect;
class BaseProperty;
class BattleEvent;

// A board cell as {row, column}; a building slot is {row, 999999999}.
using Cell = std::array<int32_t, 2>;
using CellList = std::vector<Cell>;

// The column that marks a building slot instead of a board cell.
inline constexpr int32_t BuildingSlotColumn = 999999999;

// The buffs waiting for one moment, in the order they were created. Lists never own
// their buffs: the board engine does.
using BuffList = std::vector<BaseBuff*>;

namespace ChessGame {

class BaseBldEffect;
class BaseBuffEffect;
class BaseEngine;
class BaseSkill;
class BaseSupply;
class BattleEngine;
class CheBase;
class CheBldng;
class CheBoss;
class CheChara;
class CheChief;
class CheRsrc;
class ChessEngine;
class ChessTile;
class DataCollector;
class SplyTgtInfo;

// chessBoard[row][col]; built once per stage and never resized, since events and views
// keep pointers to it and to its tiles.
using Board = std::vector<std::vector<ChessTile>>;

}  // namespace ChessGame

// What a timing hands its buffs besides the target: the other character of the attack
// ([defender], [attacker] or [victim]) or nothing.
using BuffExtras = std::vector<ChessGame::CheChara*>;

}  // namespace Velmont
