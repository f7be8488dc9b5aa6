/*
 * InitHeadObj sets picture and callback together and can be called again to replace both; with an
 * empty callback a click only logs.
 */
#include "UIFrame/Common/HeadObj.h"

#include <utility>

#include "Platform/Core/Log.h"

void HeadObj::InitHeadObj(Platform::SpritePtr iPicture, Velmont::CmnFuncForUI::MethodWithParas iMethod) {
    if (Platform::Image* image = HeadImg.Get()) image->SetSprite(std::move(iPicture));
    methodClick = std::move(iMethod);
}

void HeadObj::OnClick() {
    Platform::Log::Info("!");
    // Passed as a Component pointer, so the receiver has to cast back to reach HeadObj.
    if (methodClick) methodClick({static_cast<Platform::Component*>(this)});
}

std::string HeadObj::PictureName() const {
    const Platform::Image* image = HeadImg.Get();
    if (image == nullptr || !image->GetSprite()) return {};
    return image->GetSprite()->Name();
}
