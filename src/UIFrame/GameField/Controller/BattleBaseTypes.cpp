/*
 * Registers UIBaseEngine, ChessSimpleObj and ChessObj with the layout system under their class
 * names; adding a component to this group takes an include and a line here.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/ChessSimpleObj.h"

namespace Velmont::CmnFuncForUI {

void RegisterBattleBaseTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<UIBaseEngine>("UIBaseEngine");
    RegisterComponentType<ChessSimpleObj>("ChessSimpleObj");
    RegisterComponentType<ChessObj>("ChessObj");
}

}  // namespace Velmont::CmnFuncForUI
