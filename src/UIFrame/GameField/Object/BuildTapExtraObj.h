#pragma once

// The picture of the building standing in a slot: a press shows that building in the screen's
// piece tip panel.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"

class BuildTapExtraObj : public Platform::Component, public Platform::PointerHandler {
public:
    BuildTapExtraObj() : PointerHandler(Platform::MaskOf(Platform::PointerEventType::Down)) {}

    Platform::Handle<BuildTapObj> source;

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;

    static void Fields(Platform::Layout::FieldList<BuildTapExtraObj>& f) { f.Bind("source", &BuildTapExtraObj::source); }
};
