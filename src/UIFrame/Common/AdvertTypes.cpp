/*
 * Registers QuorvAdCtrler under its class name, as one step of RegisterComponentTypes, before
 * layout files load.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "PB/QuorvAdCtrler.h"
#include "Platform/Layout/ComponentTypes.h"

namespace Velmont::CmnFuncForUI {

void RegisterAdvertTypes() { Platform::Layout::RegisterComponentType<QuorvAdCtrler>("QuorvAdCtrler"); }

}  // namespace Velmont::CmnFuncForUI
