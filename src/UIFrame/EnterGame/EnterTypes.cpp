/*
 * Registers the start-up scene's two components, EnterCtrler and SceneTextObj, with the layout
 * system, each under its own class name.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"
#include "UIFrame/EnterGame/Object/SceneTextObj.h"

namespace Velmont::CmnFuncForUI {

void RegisterEnterTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<EnterCtrler>("EnterCtrler");
    RegisterComponentType<SceneTextObj>("SceneTextObj");
}

}  // namespace Velmont::CmnFuncForUI
