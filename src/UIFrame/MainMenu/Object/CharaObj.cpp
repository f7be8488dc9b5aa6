/*
 * Gives a roster item its character's picture and, on a press, shows the character's values in the
 * shared tip panel; before InitCharaObj a press does nothing.
 */
#include "UIFrame/MainMenu/Object/CharaObj.h"

#include <string>

#include "Config/CharaConfig.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Sprite.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"

void CharaObj::InitCharaObj(const CharaConfig& iCfg, ChessTipsCtrler* iTips) {
    cfg = &iCfg;
    tips = iTips;
    if (Platform::Image* image = CharaImg.Get()) {
        image->SetSprite(Platform::Resources::Load<Platform::Sprite>("UI/Chess/Chara/" + std::to_string(iCfg.ID())));
    }
}

void CharaObj::OnPointerDown(const Platform::PointerEvent&) {
    ChessTipsCtrler* panel = tips.Get();
    if (panel == nullptr || cfg == nullptr) return;
    // The -1 is the value a building passes to hide a row, so that one row stays hidden here.
    panel->RefreshTips(cfg->Name(), cfg->Des(), cfg->Rank(), cfg->Atk(), cfg->HP(), -1, cfg->Spd(), false);
}
