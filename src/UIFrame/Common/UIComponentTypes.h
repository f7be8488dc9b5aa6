#pragma once

// The game's component types by family, as layout files name them; RegisterComponentTypes calls
// each once.

namespace Velmont::CmnFuncForUI {

// Frame animators and spawned effect objects (UIFrame/Animetor/).
void RegisterAnimetorTypes();
// Buttons, bars, sliders, the confirm box, lists, loaders and tooltips (UIFrame/Common/).
void RegisterWidgetTypes();
// The loading screen, the player card and the dialogue player (UIFrame/Common/).
void RegisterPanelTypes();
// The rewarded-advert controller.
void RegisterAdvertTypes();
// The screen scale of each canvas.
void RegisterCanvasTypes();
// The play screens' base: piece views and their effects (UIFrame/GameField/).
void RegisterBattleBaseTypes();
// The board view, piece pop-ups and tip panels (UIFrame/GameField/).
void RegisterBoardTypes();
// Building slots, supply cards and effect offers (UIFrame/GameField/).
void RegisterCardTypes();
// The result panel, the damage meter, the step countdown and the stage panels (UIFrame/GameField/).
void RegisterResultTypes();
// The start-up scene (UIFrame/EnterGame/).
void RegisterEnterTypes();
// The main menu and its credits (UIFrame/MainMenu/).
void RegisterMenuTypes();
// The wild roster and the handbook (UIFrame/MainMenu/).
void RegisterRosterTypes();
// The skin wardrobe (UIFrame/MainMenu/).
void RegisterSkinTypes();
// The role-playing screen and its entry panel (UIFrame/GameRPG/).
void RegisterRPGTypes();
// The training screen (UIFrame/GameTraining/).
void RegisterTrainingTypes();

}  // namespace Velmont::CmnFuncForUI
