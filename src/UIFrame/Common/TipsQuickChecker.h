#pragma once

// Touch-to-explain: while the pointer is down on the object, a one-line tip of a set size shows
// to its right.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/TipsManager.h"

class TipsQuickChecker : public Platform::Component, public Platform::PointerHandler {
public:
    TipsQuickChecker() : PointerHandler(Platform::PointerEvents::kPress) {}

    Platform::Handle<TipsManager> TipsMgr;
    // Text id of the tip.
    int ContentID = 0;
    // The tip's size in design units.
    int TipsWidth = 0;
    int TipsHeight = 0;

    // How far right of the object the tip shows, in screen pixels.
    static constexpr float kOffsetX = 200.0f;

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<TipsQuickChecker>& f) {
        f.Bind("TipsMgr", &TipsQuickChecker::TipsMgr)
            .Bind("ContentID", &TipsQuickChecker::ContentID)
            .Bind("TipsWidth", &TipsQuickChecker::TipsWidth)
            .Bind("TipsHeight", &TipsQuickChecker::TipsHeight);
    }
};
