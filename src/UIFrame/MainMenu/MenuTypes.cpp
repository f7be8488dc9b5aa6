/*
 * Connects the main menu's component classes with the type names that layouts use for them, and
 * gives the scene manager the function that builds the menu scene.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Core/SceneManager.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/MainMenu/Ctrler/AboutUsCtrler.h"
#include "UIFrame/MainMenu/Ctrler/CareerCtrler.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"
#include "UIFrame/MainMenu/Ctrler/RenameCtrler.h"
#include "UIFrame/MainMenu/Object/CampObj.h"
#include "UIFrame/MainMenu/Object/MenuCaller.h"
#include "UIFrame/MainMenu/Object/PanelSwitch.h"
#include "UIFrame/MainMenu/Object/TestHideMenu.h"
#include "UIFrame/MainMenu/Object/VolSliderGrip.h"

namespace Velmont::CmnFuncForUI {

// Has to run before the main scene is loaded, because the scene manager learns here how to build
// it.
void RegisterMenuTypes() {
    using Platform::Layout::RegisterComponentType;
    // The string is the key a layout's type name is matched against. It does not follow the class:
    // after renaming a class, keep the string or change the layouts with it.
    RegisterComponentType<MenuCtrler>("MenuCtrler");
    RegisterComponentType<CampObj>("CampObj");
    RegisterComponentType<RenameCtrler>("RenameCtrler");
    RegisterComponentType<CareerCtrler>("CareerCtrler");
    RegisterComponentType<AboutUsCtrler>("AboutUsCtrler");
    RegisterComponentType<TestHideMenu>("TestHideMenu");
    RegisterComponentType<MenuCaller>("MenuCaller");
    RegisterComponentType<PanelSwitch>("PanelSwitch");
    RegisterComponentType<VolSliderGrip>("VolSliderGrip");
    // The menu's texts come from the tables, which the scene file's texts need as it is read;
    // the start-up scene before it loads none.
    Platform::SceneManager::RegisterScene(MainScene, &MenuCtrler::BuildScene);
}

}  // namespace Velmont::CmnFuncForUI
