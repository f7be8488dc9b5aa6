/*
 * Registers the main menu's character, building, wild-select and hand-book components with the
 * layout system. The string is the name a type is registered under, so renaming a class leaves
 * that name as it was until the string is edited.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/MainMenu/Ctrler/HandBookCtrler.h"
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"
#include "UIFrame/MainMenu/Object/BuildingObj.h"
#include "UIFrame/MainMenu/Object/CharaObj.h"
#include "UIFrame/MainMenu/Object/HandBookObj.h"

namespace Velmont::CmnFuncForUI {

void RegisterRosterTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<CharaObj>("CharaObj");
    RegisterComponentType<BuildingObj>("BuildingObj");
    RegisterComponentType<WildSelectCtrler>("WildSelectCtrler");
    RegisterComponentType<HandBookObj>("HandBookObj");
    RegisterComponentType<HandBookCtrler>("HandBookCtrler");
}

}  // namespace Velmont::CmnFuncForUI
