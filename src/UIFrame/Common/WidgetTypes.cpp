/*
 * Registers seventeen shared widget components, from buttons and bars to grids, loaders and tips,
 * with the layout system, each under a string equal to its class name. RegisterEnterTypes and
 * RegisterBattleBaseTypes do the same for their own groups, and no class appears in two of the
 * three lists.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/BarCtrler.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/FontLoader.h"
#include "UIFrame/Common/GridView.h"
#include "UIFrame/Common/GridViewItem.h"
#include "UIFrame/Common/HorCtrler.h"
#include "UIFrame/Common/ImageLoader.h"
#include "UIFrame/Common/RectResetCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/ShabiObj.h"
#include "UIFrame/Common/TextLoader.h"
#include "UIFrame/Common/TipsExtra.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/Common/TipsNormal.h"
#include "UIFrame/Common/TipsQuickChecker.h"
#include "UIFrame/Common/TipsSimple.h"

namespace Velmont::CmnFuncForUI {

void RegisterWidgetTypes() {
    using Platform::Layout::RegisterComponentType;
    // The string is written out apart from the template argument, so renaming a class leaves the
    // registered name as it was, and nothing here checks that the two still agree. A new widget
    // needs both its include and a line here.
    RegisterComponentType<BtnBaseCtrler>("BtnBaseCtrler");
    RegisterComponentType<BarCtrler>("BarCtrler");
    RegisterComponentType<ConfirmBoxCtrler>("ConfirmBoxCtrler");
    RegisterComponentType<ShabiCtrler>("ShabiCtrler");
    RegisterComponentType<ShabiObj>("ShabiObj");
    RegisterComponentType<GridView>("GridView");
    RegisterComponentType<GridViewItem>("GridViewItem");
    RegisterComponentType<HorCtrler>("HorCtrler");
    RegisterComponentType<FontLoader>("FontLoader");
    RegisterComponentType<TextLoader>("TextLoader");
    RegisterComponentType<ImageLoader>("ImageLoader");
    RegisterComponentType<RectResetCtrler>("RectResetCtrler");
    RegisterComponentType<TipsSimple>("TipsSimple");
    RegisterComponentType<TipsExtra>("TipsExtra");
    RegisterComponentType<TipsNormal>("TipsNormal");
    RegisterComponentType<TipsManager>("TipsManager");
    RegisterComponentType<TipsQuickChecker>("TipsQuickChecker");
}

}  // namespace Velmont::CmnFuncForUI
