#pragma once

// One head-picture choice of the player card: its picture, the frame that marks it as chosen,
// and the card's callback, called with the choice itself when its button is clicked.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class HeadObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> HeadImg;
    // The selection frame.
    Platform::Handle<Platform::GameObject> OnSelImg;
    Velmont::CmnFuncForUI::MethodWithParas methodClick;

    void InitHeadObj(Platform::SpritePtr iPicture, Velmont::CmnFuncForUI::MethodWithParas iMethod);
    // Bound to its button: logs "!" and calls back with [this].
    void OnClick();
    // The picture's name ("" without one): what the player record keeps.
    std::string PictureName() const;

    static void Fields(Platform::Layout::FieldList<HeadObj>& f) {
        f.Bind("HeadImg", &HeadObj::HeadImg).Bind("OnSelImg", &HeadObj::OnSelImg).Method("OnClick", &HeadObj::OnClick);
    }
};
