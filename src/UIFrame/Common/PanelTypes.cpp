/*
 * Ties six panel components to the type names the layout system knows them by; the names are plain
 * strings, so renaming a class does not change its registered name.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/ChatCtrler.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/Common/HeadObj.h"
#include "UIFrame/Common/LoadingCtrler.h"
#include "UIFrame/Common/SP_Stupid.h"
#include "UIFrame/Common/UserInfoCtrler.h"

namespace Velmont::CmnFuncForUI {

// The template takes the class itself, so each type listed here needs its header included above.
void RegisterPanelTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<LoadingCtrler>("LoadingCtrler");
    RegisterComponentType<HeadObj>("HeadObj");
    RegisterComponentType<UserInfoCtrler>("UserInfoCtrler");
    RegisterComponentType<ChatCtrler>("ChatCtrler");
    RegisterComponentType<DramaCtrler>("DramaCtrler");
    RegisterComponentType<SP_Stupid>("SP_Stupid");
}

}  // namespace Velmont::CmnFuncForUI
