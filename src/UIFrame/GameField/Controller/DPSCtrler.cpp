/*
 * Rebuilds the damage meter from the engine's fighter records: the old blocks go, the records are
 * sorted in place, and each one fills a fresh copy of the template.
 */
#include "UIFrame/GameField/Controller/DPSCtrler.h"

#include <algorithm>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/GameField/Object/DPSCharaObj.h"

void DPSCtrler::SetDpsChecker(Velmont::ChessGame::BattleEngine* iEngine) {
    Platform::GameObject* list = DataList.Get();
    Platform::DestroyChildren(list);
    SetEnabled(true);
    // Checked after the clearing, so a null engine leaves an enabled but empty meter.
    if (iEngine == nullptr) return;
    std::vector<Velmont::ChessGame::DataCollector*>& records = iEngine->CharaData;
    std::stable_sort(records.begin(), records.end(),
                     [](const Velmont::ChessGame::DataCollector* iLeft, const Velmont::ChessGame::DataCollector* iRight) {
                         return iLeft->Damage() > iRight->Damage();
                     });
    // Comes after the sort: the engine's records are reordered even when there is no list to fill.
    if (list == nullptr) return;
    for (const Velmont::ChessGame::DataCollector* record : records) {
        Platform::GameObject* block = Platform::Instantiate(CharaData, list);
        if (block == nullptr) return;
        block->SetActive(true);
        if (auto* chara = block->GetComponent<DPSCharaObj>()) chara->SetCharaData(*record);
    }
}
