/*
 * Gives a roster item its building's picture and, on a press, shows the building's name and
 * description in the shared tip panel.
 */
#include "UIFrame/MainMenu/Object/BuildingObj.h"

#include <string>

#include "Config/BuildingConfig.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Sprite.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"

void BuildingObj::InitBuildingObj(const BuildingConfig& iCfg, ChessTipsCtrler* iTips) {
    cfg = &iCfg;
    tips = iTips;
    if (Platform::Image* image = BuildingImg.Get()) {
        image->SetSprite(Platform::Resources::Load<Platform::Sprite>("UI/Chess/Build/" + std::to_string(iCfg.ID())));
    }
}

// Does nothing until InitBuildingObj has set the row and the panel, or when the roster has no tip
// panel.
void BuildingObj::OnPointerDown(const Platform::PointerEvent&) {
    ChessTipsCtrler* panel = tips.Get();
    if (panel == nullptr || cfg == nullptr) return;
    // A building has no fighting values: its rows hide.
    panel->RefreshTips(cfg->Name(), cfg->Des(), 1, -1, -1, -1, -1, false);
}
