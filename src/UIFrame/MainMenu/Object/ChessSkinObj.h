#pragma once

// One character line of the wardrobe (a camp's class): its rank-3 picture in the skin chosen
// for the side being edited, on that side's back, and the frame that marks it as selected. The
// scene gives its camp, line and the skins it offers.

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"

class ChessSkinObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> cheBGImg;
    Platform::Handle<Platform::Image> cheImg;
    Platform::Handle<Platform::Image> onSelImg;
    // Camp (1 or 2) and line (0 to 4).
    int campID = 1;
    int chessID = 0;
    // The skin ids offered, three digits each (camp, line, skin number).
    std::vector<int> skins;
    // The side whose choice the picture shows.
    bool ally = true;

    // The backs of the own side and of the enemy side.
    static constexpr const char* kBGOwn = "UI/Chess/Chara/BG_P";
    static constexpr const char* kBGEnemy = "UI/Chess/Chara/BG_N";

    // Shows the line for side iAlly.
    void ReloadChess(bool iAlly);
    // Marks the line selected; each offered skin with whether the player owns it, in order.
    std::vector<std::pair<int, bool>> OnSelect();
    void UnSelect();

    static void Fields(Platform::Layout::FieldList<ChessSkinObj>& f) {
        f.Bind("cheBGImg", &ChessSkinObj::cheBGImg)
            .Bind("cheImg", &ChessSkinObj::cheImg)
            .Bind("onSelImg", &ChessSkinObj::onSelImg)
            .Bind("campID", &ChessSkinObj::campID)
            .Bind("chessID", &ChessSkinObj::chessID)
            .Bind("skins", &ChessSkinObj::skins)
            .Bind("ally", &ChessSkinObj::ally);
    }
};
