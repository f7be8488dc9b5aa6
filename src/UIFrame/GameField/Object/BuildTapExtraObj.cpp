/*
 * Passes a press on to the slot, if one is set.
 */
#include "UIFrame/GameField/Object/BuildTapExtraObj.h"

void BuildTapExtraObj::OnPointerDown(const Platform::PointerEvent&) {
    if (BuildTapObj* slot = source.Get()) slot->SetChessTips();
}
