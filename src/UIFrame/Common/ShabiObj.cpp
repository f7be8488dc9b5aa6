/*
 * Passes a press on to the slider, and ignores it without a slider or while the handle is not
 * held.
 */
#include "UIFrame/Common/ShabiObj.h"

#include "UIFrame/Common/ShabiCtrler.h"

void ShabiObj::OnPointerDown(const Platform::PointerEvent&) {
    ShabiCtrler* slider = Ctrler.Get();
    if (slider != nullptr && slider->HanderDraging()) slider->ActiveSBObj(this);
}
