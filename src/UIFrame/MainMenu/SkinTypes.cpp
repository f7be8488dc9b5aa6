/*
 * Makes the skin components known to the layout system, pairing the C++ type in the template
 * argument with the name in the string; the compiler does not check that the two agree.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/MainMenu/Ctrler/BtnSkinCtrler.h"
#include "UIFrame/MainMenu/Ctrler/SkinMgr.h"
#include "UIFrame/MainMenu/Object/ChessSkinObj.h"
#include "UIFrame/MainMenu/Object/SkinObj.h"

namespace Velmont::CmnFuncForUI {

void RegisterSkinTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<ChessSkinObj>("ChessSkinObj");
    RegisterComponentType<SkinObj>("SkinObj");
    RegisterComponentType<SkinMgr>("SkinMgr");
    RegisterComponentType<BtnSkinCtrler>("BtnSkinCtrler");
}

}  // namespace Velmont::CmnFuncForUI
