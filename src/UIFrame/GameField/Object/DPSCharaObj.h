#pragma once

// One fighter's block of the damage meter: its own row and, below it, one row per skill and
// per effect that fought for it. The block takes its height a moment later, once its rows are
// in place.

#include "BackFrame/BattleFrame/DataCollector.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Object/DpsObj.h"

class DPSCharaObj : public Platform::Component {
public:
    // One extra row (DpsObj).
    Platform::TemplateRef DpsObj;
    Platform::Handle<Platform::GameObject> ExtraList;
    // The fighter's own row.
    Platform::Handle<::DpsObj> CharaObj;

    // Extra rows made by the last SetCharaData.
    int extraCount = 0;

    static constexpr float kBaseHeight = 180.0f;
    static constexpr float kRowHeight = 100.0f;
    static constexpr float kHeightDelay = 0.1f;

    void SetCharaData(const Velmont::ChessGame::DataCollector& iData);
    // The block's height from its extra rows; its width stays.
    void SetHeight();

    static void Fields(Platform::Layout::FieldList<DPSCharaObj>& f) {
        f.Bind("DpsObj", &DPSCharaObj::DpsObj)
            .Bind("ExtraList", &DPSCharaObj::ExtraList)
            .Bind("CharaObj", &DPSCharaObj::CharaObj)
            .Method("SetHeight", &DPSCharaObj::SetHeight);
    }

private:
    void AddRow(const Velmont::ChessGame::DataCollector& iData);
};
