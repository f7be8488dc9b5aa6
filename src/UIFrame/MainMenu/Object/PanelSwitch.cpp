#include "UIFrame/MainMenu/Object/PanelSwitch.h"

#include "Platform/Core/GameObject.h"

void PanelSwitch::Open() {
    GetGameObject()->SetActive(true);
    // Drawn above the panels opened before it.
    GetGameObject()->SetAsLastSibling();
}

void PanelSwitch::Close() { GetGameObject()->SetActive(false); }
