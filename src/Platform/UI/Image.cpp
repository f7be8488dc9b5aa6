#include "Platform/UI/Image.h"

#include "Platform/Core/GameObject.h"

namespace Platform {

void Image::SetSpritePath(std::string_view iPath) {
    SpritePtr sprite = Resources::Load<Sprite>(iPath);
    sprite_ = sprite ? std::move(sprite) : Sprite::Placeholder(iPath);
}

void Image::SetNativeSize() {
    if (sprite_) {
        GetRect().SetSize(sprite_->Size());
    }
}

void Image::Draw(RenderContext& ioContext, const DrawArgs& iArgs) {
    static const std::shared_ptr<SDL_Surface> kNoPicture;
    DrawPicture(ioContext, iArgs, sprite_ ? sprite_->SharedSurface() : kNoPicture);
}

}  // namespace Platform
