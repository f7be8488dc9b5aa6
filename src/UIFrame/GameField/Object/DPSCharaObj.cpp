/*
 * Builds one fighter's block from its collected data: the fighter's own row is filled first, then
 * skill rows and buff rows are appended in that order. AddRow counts the rows it creates, and the
 * delayed SetHeight turns that count into the block's height.
 */
#include "UIFrame/GameField/Object/DPSCharaObj.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/GameField/Object/DpsObj.h"

void DPSCharaObj::SetCharaData(const Velmont::ChessGame::DataCollector& iData) {
    if (::DpsObj* own = CharaObj.Get()) own->SetData(iData);
    extraCount = 0;
    for (const Velmont::ChessGame::DataCollector* skill : iData.SkillData) {
        if (skill != nullptr) AddRow(*skill);
    }
    for (const Velmont::ChessGame::DataCollector* buff : iData.BuffData) {
        if (buff != nullptr) AddRow(*buff);
    }
    Invoke("SetHeight", kHeightDelay, [this] { SetHeight(); });
}

void DPSCharaObj::AddRow(const Velmont::ChessGame::DataCollector& iData) {
    Platform::GameObject* list = ExtraList.Get();
    if (list == nullptr) return;
    Platform::GameObject* row = Platform::Instantiate(DpsObj, list);
    if (row == nullptr) return;
    row->SetActive(true);
    // Counted even if the row has no view, since it takes up space anyway.
    ++extraCount;
    if (::DpsObj* view = row->GetComponent<::DpsObj>()) view->SetData(iData);
}

void DPSCharaObj::SetHeight() {
    // Two extra rows give 180 + 2 * 100 = 380.
    GetRect().SetHeight(kBaseHeight + kRowHeight * static_cast<float>(extraCount));
}
