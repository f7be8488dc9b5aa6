/*
 * Books battle counters for the player's side. CollectData picks a record, has FindCharaDataAbs
 * make it if the character line has none yet, and hands the value to the record's SetData.
 * Pointers returned here are borrowed: dataArena owns each record.
 */
#include <memory>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

void BattleEngine::CollectData(CheChara* iSource, int32_t id, DataType iType, int32_t iValue, DataOf iData) {
    if (!CheckContain(iSource, true)) {
        return;
    }
    DataCollector* record = nullptr;
    switch (iType) {
        case DataType::Chara:
            record = FindCharaDataAbs(id);
            break;
        case DataType::Buff:
        case DataType::Skill:
            // The owner's record is looked up first, so a buff that counts before its owner does
            // still gives that owner its place in CharaData.
            record = FindCharaDataAbs(iSource->id)->FindChildData(id, iType);
            break;
        default:
            return;
    }
    record->SetData(iValue, iData);
}

DataCollector* BattleEngine::FindCharaData(int32_t id) {
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    for (DataCollector* record : CharaData) {
        if (charas.CheckCategory(record->dataID, id)) {
            // If ids 11 and 12 share a category, a record made for 11 becomes 12, and a later 11
            // leaves it at 12.
            if (id > record->dataID) {
                record->RefreshID(id);
            }
            return record;
        }
    }
    return nullptr;
}

DataCollector* BattleEngine::FindCharaDataAbs(int32_t id) {
    if (DataCollector* record = FindCharaData(id)) {
        return record;
    }
    DataCollector* record = NewDataCollector(id, DataType::Chara);
    CharaData.push_back(record);
    return record;
}

DataCollector* BattleEngine::NewDataCollector(int32_t id, DataType iType) {
    dataArena.push_back(std::make_unique<DataCollector>(id, iType, this));
    return dataArena.back().get();
}

}  // namespace Velmont::ChessGame
