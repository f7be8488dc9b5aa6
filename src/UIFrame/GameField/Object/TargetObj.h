#pragma once

// A selectable overlay of one board cell. While a supply picks its targets the overlay shows,
// reports the pointer entering and leaving it to the screen, and a click on it picks the cell.

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"

class UIBaseEngine;

class TargetObj : public Platform::Component, public Platform::PointerHandler {
public:
    TargetObj() : PointerHandler(Platform::PointerEvents::kHover) {}

    // Enabled: the overlay is shown.
    Platform::Handle<Platform::Image> TargetImg;
    int32_t rowIdx = 0;
    int32_t colIdx = 0;
    Platform::Handle<UIBaseEngine> engine;

    int32_t RowIdx() const { return rowIdx; }
    int32_t ColIdx() const { return colIdx; }

    void TargetInit(int iRowIdx, int iColIdx, UIBaseEngine* iEngine);
    // Bound to the overlay's click.
    void OnClickTarget();

    void OnPointerEnter(const Platform::PointerEvent& iEvent) override;
    void OnPointerExit(const Platform::PointerEvent& iEvent) override;

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("TargetImg", &TargetObj::TargetImg).Method("OnClickTarget", &TargetObj::OnClickTarget);
    }
    static void Fields(Platform::Layout::FieldList<TargetObj>& f) { DeclareFields(f); }

protected:
    // Shown and wired: the overlay takes part in the pointer reports.
    bool OverlayShown() const;
};
