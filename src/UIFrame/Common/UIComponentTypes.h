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

}  // namespace Velmont::CmnFuncForUI
