#pragma once

// The main menu's wardrobe button: a button whose skeletal animation takes the place of its
// picture while the wardrobe has news for the player (it was never opened, or a skin point
// waits to be spent).

#include <cstdint>

#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/BtnBaseCtrler.h"

class BtnSkinCtrler : public BtnBaseCtrler {
public:
    // The news animation's object.
    Platform::Handle<Platform::GameObject> NewsAnime;

    // The story id recorded when the wardrobe is first opened.
    static constexpr uint32_t kFirstOpenStory = 229;

    // Whether the record has news for the wardrobe: it was never opened, or a skin point is
    // unspent.
    static bool HasNews();
    // Shows the news animation and hides the picture (iNews), or the reverse.
    void ShowNews(bool iNews);

    static void Fields(Platform::Layout::FieldList<BtnSkinCtrler>& f) {
        DeclareFields(f);
        f.Bind("NewsAnime", &BtnSkinCtrler::NewsAnime);
    }
};
