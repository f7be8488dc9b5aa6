/*
 * Draws one line's picture and back for a side, and pairs the skins it offers with whether the
 * player owns them. ReloadChess stores the side and reads the chosen skin anew, so it has to run
 * after that choice changes.
 */
#include "UIFrame/MainMenu/Object/ChessSkinObj.h"

#include <string>

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/MainMenu/Object/SkinObj.h"

void ChessSkinObj::ReloadChess(bool iAlly) {
    ally = iAlly;
    if (Platform::Image* back = cheBGImg.Get()) back->SetSpritePath(iAlly ? kBGOwn : kBGEnemy);
    if (Platform::Image* picture = cheImg.Get()) {
        const uint32_t skin = Velmont::CmnFuncForUI::GetSkinID(campID, chessID, iAlly);
        picture->SetSpritePath(SkinObj::PicturePath(skin, std::to_string(campID * 100 + 30 + chessID)));
    }
}

std::vector<std::pair<int, bool>> ChessSkinObj::OnSelect() {
    if (Platform::Image* mark = onSelImg.Get()) mark->GetGameObject()->SetActive(true);
    std::vector<std::pair<int, bool>> offered;
    offered.reserve(skins.size());
    for (int id : skins) offered.emplace_back(id, SkinObj::Owned(id));
    return offered;
}

void ChessSkinObj::UnSelect() {
    if (Platform::Image* mark = onSelImg.Get()) mark->GetGameObject()->SetActive(false);
}
