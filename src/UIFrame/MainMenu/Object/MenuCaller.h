#pragma once

// Puts a button of the menu through to the menu handler that needs to know more than that it
// was clicked: the pressed object itself (the menus tell their buttons apart by name), the camp
// entry on it, an arrow's direction or a clip. The button's click calls Call.

#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class MenuCtrler;

class MenuCaller : public Platform::Component {
public:
    enum class Handler {
        ShowMainMenu,
        ShowSubMenu,
        CheckWildMode,
        // With the CampObj on the button's object.
        StartNewGame,
        OpSetLanguage,
        OpSetDisplay,
        HideWindowAudio,
    };

    Platform::Handle<MenuCtrler> Menu;
    Handler Call_ = Handler::ShowMainMenu;
    // For the arrows.
    bool GoLeft = false;
    // For HideWindowAudio.
    Platform::AudioClipPtr Clip;

    void Call();

    static std::vector<std::pair<std::string_view, Handler>> HandlerNames();

    static void Fields(Platform::Layout::FieldList<MenuCaller>& f) {
        f.Bind("Menu", &MenuCaller::Menu)
            .Choice<Handler>(
                "Handler", [](const MenuCaller& iSelf) { return iSelf.Call_; },
                [](MenuCaller& ioSelf, Handler iHandler) { ioSelf.Call_ = iHandler; }, HandlerNames())
            .Bind("GoLeft", &MenuCaller::GoLeft)
            .Bind("Clip", &MenuCaller::Clip)
            .Method("Call", &MenuCaller::Call);
    }
};
