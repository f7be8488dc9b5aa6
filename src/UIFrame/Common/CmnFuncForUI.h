#pragma once

// The screens' part of the interface helpers. The data layer's part (GetBytes, GetGameString and
// the description marks) is in CmnFuncForUIData.h, which this header brings along.

#include <optional>
#include <string>

#include "UIFrame/Common/CmnFuncForUIData.h"

namespace Velmont::CmnFuncForUI {

// One resource root and one log for the whole game: from here on the data layer reads its text
// resources through the Platform's loader (the tables come from the same assets folder and
// stand-in overlay as the art, and a root set on the loader later is followed), takes the
// Platform's culture name and writes its log lines into the Platform's log; texts of layout files
// given by id resolve through the Language table. Called once at start;
// calling it again reads the culture anew.
void ConnectDataToPlatform();

// Registers the game's components under the class names that layout files use for them (the
// framework's own are known already). Called once at start, before the first layout file loads.
void RegisterComponentTypes();

// The user's preferred locale as the Platform's system layer reports it, as a culture name
// ("ja_JP" gives "ja-JP", "POSIX" the invariant ""); none when the system names no locale.
std::optional<std::string> PlatformCultureName();

}  // namespace Velmont::CmnFuncForUI
