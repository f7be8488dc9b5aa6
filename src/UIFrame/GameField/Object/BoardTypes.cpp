/*
 * Registers the board's component types with the layout system, each under a text name. The
 * registration is a plain list without conditions, run through one function, and keeps no state of
 * its own.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/AnimtorCtrler.h"
#include "UIFrame/GameField/Controller/ChessEftCtrler.h"
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/ChessTipsObj.h"
#include "UIFrame/GameField/Object/MarkObj.h"
#include "UIFrame/GameField/Object/TargetObj.h"
#include "UIFrame/GameField/Object/TileObj.h"
#include "UIFrame/GameField/Object/ValueObj.h"
#include "UIFrame/GameField/Object/WaveObj.h"
#include "UIFrame/GameRPG/CharaTipsCtrler.h"

namespace Velmont::CmnFuncForUI {

// Each text name matches its class name letter for letter, including spellings such as
// AnimtorCtrler. The string is separate from the template argument, so renaming a class does not
// change the name it is registered under. A new component type needs its header above and a line
// here.
void RegisterBoardTypes() {
    using Platform::Layout::RegisterComponentType;
    RegisterComponentType<BoardCtrler>("BoardCtrler");
    RegisterComponentType<TargetObj>("TargetObj");
    RegisterComponentType<TileObj>("TileObj");
    RegisterComponentType<MarkObj>("MarkObj");
    RegisterComponentType<WaveObj>("WaveObj");
    RegisterComponentType<ValueObj>("ValueObj");
    RegisterComponentType<ChessTipsObj>("ChessTipsObj");
    RegisterComponentType<AnimtorCtrler>("AnimtorCtrler");
    RegisterComponentType<ChessEftCtrler>("ChessEftCtrler");
    RegisterComponentType<ChessInfoCtrler>("ChessInfoCtrler");
    RegisterComponentType<CharaTipsCtrler>("CharaTipsCtrler");
    RegisterComponentType<ChessTipsCtrler>("ChessTipsCtrler");
}

}  // namespace Velmont::CmnFuncForUI
