/*
 * Reads the player record to decide whether the wardrobe has news, and swaps the button's
 * animation and picture to match.
 */
#include "UIFrame/MainMenu/Ctrler/BtnSkinCtrler.h"

#include <algorithm>

#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"

bool BtnSkinCtrler::HasNews() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    const auto& stories = data.stories();
    // An empty story list counts as never opened.
    return std::find(stories.begin(), stories.end(), kFirstOpenStory) == stories.end() || data.skin_point() > 0;
}

void BtnSkinCtrler::ShowNews(bool iNews) {
    if (Platform::GameObject* news = NewsAnime.Get()) news->SetActive(iNews);
    if (Platform::Image* picture = BtnImg.Get()) picture->SetEnabled(!iNews);
}
