/*
 * Turns a click into one call on the menu controller, chosen by the handler set in the layout. The
 * layout names that handler, and HandlerNames gives the pairs that translate it. Call passes on
 * the object it sits on, the CampObj found there, the direction or the clip, and does nothing
 * while no menu is bound.
 */
#include "UIFrame/MainMenu/Object/MenuCaller.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"
#include "UIFrame/MainMenu/Object/CampObj.h"

// A handler missing here could not be chosen in the layout; a new one also needs a case in Call.
std::vector<std::pair<std::string_view, MenuCaller::Handler>> MenuCaller::HandlerNames() {
    return {{"ShowMainMenu", Handler::ShowMainMenu},   {"ShowSubMenu", Handler::ShowSubMenu},
            {"CheckWildMode", Handler::CheckWildMode}, {"StartNewGame", Handler::StartNewGame},
            {"OpSetLanguage", Handler::OpSetLanguage}, {"OpSetDisplay", Handler::OpSetDisplay},
            {"HideWindowAudio", Handler::HideWindowAudio}};
}

void MenuCaller::Call() {
    MenuCtrler* menu = Menu.Get();
    if (menu == nullptr) return;
    Platform::GameObject* pressed = GetGameObject();
    switch (Call_) {
        case Handler::ShowMainMenu:
            menu->ShowMainMenu(pressed);
            break;
        case Handler::ShowSubMenu:
            menu->ShowSubMenu(pressed);
            break;
        case Handler::CheckWildMode:
            menu->CheckWildMode(pressed);
            break;
        case Handler::StartNewGame:
            menu->StartNewGame(pressed->GetComponent<CampObj>());
            break;
        case Handler::OpSetLanguage:
            menu->OpSetLanguage(GoLeft);
            break;
        case Handler::OpSetDisplay:
            menu->OpSetDisplay(GoLeft);
            break;
        case Handler::HideWindowAudio:
            menu->HideWindowAudio(Clip);
            break;
    }
}
