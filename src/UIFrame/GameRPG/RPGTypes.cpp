/*
 * Registers the component types of the role-playing mode, each under a string equal to its class
 * name.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameRPG/PressHoldCaller.h"
#include "UIFrame/GameRPG/RPGPanelCtrler.h"
#include "UIFrame/GameRPG/RpgRuleChecker.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

namespace Velmont::CmnFuncForUI {

void RegisterRPGTypes() {
    using Platform::Layout::RegisterComponentType;
    // The string is the key for the lookup, so renaming a class leaves it valid, while changing
    // the string breaks users of the old key.
    RegisterComponentType<UIRPGEngine>("UIRPGEngine");
    RegisterComponentType<RPGPanelCtrler>("RPGPanelCtrler");
    RegisterComponentType<BossObj>("BossObj");
    RegisterComponentType<RpgRuleChecker>("RpgRuleChecker");
    RegisterComponentType<RuleObj>("RuleObj");
    RegisterComponentType<PressHoldCaller>("PressHoldCaller");
}

}  // namespace Velmont::CmnFuncForUI
