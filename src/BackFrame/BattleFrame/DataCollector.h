#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/BattleFrame/DataOf.h"
#include "BackFrame/BattleFrame/DataType.h"
#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame {

// One statistics record of a battle: the damage, healing and armor of one player character
// line, with child records for the buffs and skills acting in its name. Records belong to
// their battle engine, which keeps every record it made until it is destroyed.
class DataCollector {
public:
    DataCollector(int32_t id, DataType iType, BattleEngine* iEngine);
    DataCollector(const DataCollector&) = delete;
    DataCollector& operator=(const DataCollector&) = delete;

    // A character row id (the highest of its line met so far), a buff id or a skill id.
    int32_t dataID;
    DataType type;
    int32_t armor = 0;
    int32_t cure = 0;
    int32_t damage = 0;
    BattleEngine* engine;
    // Child records; only character records have any.
    std::vector<DataCollector*> BuffData;
    std::vector<DataCollector*> SkillData;

    int32_t DataID() const { return dataID; }
    DataType Type() const { return type; }
    int32_t Armor() const { return armor; }
    int32_t Cure() const { return cure; }
    int32_t Damage() const { return damage; }
    BattleEngine* Engine() const { return engine; }

    // Adds iValue to the counter iData selects (no cap; a negative value lowers it; sums
    // saturate instead of wrapping) and raises the battle engine's LargestBattleValue when
    // the counter passes it.
    void SetData(int32_t iValue, DataOf iData);
    // dataID = iNewID.
    void RefreshID(int32_t iNewID);
    // The child of exactly that id in BuffData (Buff) or SkillData (Skill), appended when
    // missing; null for any other type.
    DataCollector* FindChildData(int32_t id, DataType iType);
};

}  // namespace Velmont::ChessGame
