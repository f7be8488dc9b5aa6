/*
 * Adds values to one record's counters and finds or creates its child records. Each change is
 * measured against the battle engine's shared LargestBattleValue, and new children come from that
 * engine, which owns them; the lists here hold plain pointers.
 */
#include "BackFrame/BattleFrame/DataCollector.h"

#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont::ChessGame {

DataCollector::DataCollector(int32_t id, DataType iType, BattleEngine* iEngine)
    : dataID(id), type(iType), engine(iEngine) {}

void DataCollector::SetData(int32_t iValue, DataOf iData) {
    int32_t* counter = nullptr;
    switch (iData) {
        case DataOf::Damage:
            counter = &damage;
            break;
        case DataOf::Cure:
            counter = &cure;
            break;
        case DataOf::Armor:
            counter = &armor;
            break;
        default:
            return;
    }
    *counter = SatAdd(*counter, iValue);
    // The peak only rises here: with a peak of 50, a counter going from 40 to 60 sets it to 60,
    // and a later drop leaves it there.
    if (engine != nullptr && *counter > engine->LargestBattleValue) {
        engine->LargestBattleValue = *counter;
    }
}

void DataCollector::RefreshID(int32_t iNewID) { dataID = iNewID; }

DataCollector* DataCollector::FindChildData(int32_t id, DataType iType) {
    std::vector<DataCollector*>* children = nullptr;
    switch (iType) {
        case DataType::Buff:
            children = &BuffData;
            break;
        case DataType::Skill:
            children = &SkillData;
            break;
        default:
            return nullptr;
    }
    for (DataCollector* child : *children) {
        if (child->dataID == id) {
            return child;
        }
    }
    // Tested after the search, so a record without an engine can still return a child it already
    // holds.
    if (engine == nullptr) {
        throw EngineError("DataCollector::FindChildData: record " + std::to_string(dataID) +
                          " has no battle engine to keep the new child " + std::to_string(id));
    }
    DataCollector* child = engine->NewDataCollector(id, iType);
    children->push_back(child);
    return child;
}

}  // namespace Velmont::ChessGame
