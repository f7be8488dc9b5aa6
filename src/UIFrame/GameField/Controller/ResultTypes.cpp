/*
 * Registers nine component classes with the platform's layout code, each under a string key, in a
 * single call. The registration is a template on the class itself, which is why the headers of all
 * nine are included here.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/DPSCtrler.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/StagePanelCtrler.h"
#include "UIFrame/GameField/Controller/StatisticCtrler.h"
#include "UIFrame/GameField/Object/DPSCharaObj.h"
#include "UIFrame/GameField/Object/DpsObj.h"
#include "UIFrame/GameField/Object/StageBuffObj.h"
#include "UIFrame/GameField/StageBuffChecker.h"
#include "UIFrame/GameRPG/ResultPptChecker.h"

namespace Velmont::CmnFuncForUI {

// Each key repeats its class name letter for letter. The compiler checks the class but not the
// string, so renaming a class leaves its key as it was.
void RegisterResultTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<ResultCtrler>("ResultCtrler");
    RegisterComponentType<StageBuffObj>("StageBuffObj");
    RegisterComponentType<ResultPptChecker>("ResultPptChecker");
    RegisterComponentType<DPSCtrler>("DPSCtrler");
    RegisterComponentType<DPSCharaObj>("DPSCharaObj");
    RegisterComponentType<DpsObj>("DpsObj");
    RegisterComponentType<StagePanelCtrler>("StagePanelCtrler");
    RegisterComponentType<StageBuffChecker>("StageBuffChecker");
    RegisterComponentType<StatisticCtrler>("StatisticCtrler");
}

}  // namespace Velmont::CmnFuncForUI
