/*
 * Ties the screen's component classes to the string names a layout uses for them. Nothing is
 * registered until RegisterCardTypes is called.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/BuildObj.h"
#include "UIFrame/GameField/Object/BuildTapExtraObj.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/EffectSimpleObj.h"
#include "UIFrame/GameField/Object/SupplyObj.h"

namespace Velmont::CmnFuncForUI {

// Each name is a plain string that happens to equal the class name, so renaming a class does not
// rename its entry, and layouts keep depending on the string given here.
void RegisterCardTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<BuildObj>("BuildObj");
    RegisterComponentType<BuildTapObj>("BuildTapObj");
    RegisterComponentType<BuildTapExtraObj>("BuildTapExtraObj");
    RegisterComponentType<SupplyObj>("SupplyObj");
    RegisterComponentType<EffectSimpleObj>("EffectSimpleObj");
    RegisterComponentType<EffectObj>("EffectObj");
    RegisterComponentType<EffectCtrler>("EffectCtrler");
    RegisterComponentType<UIEngine>("UIEngine");
}

}  // namespace Velmont::CmnFuncForUI
