#include "Platform/UI/Image.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/RenderContext.h"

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
    const Color color = DrawColor(iArgs);
    if (color.a <= 0.0f) {
        return;
    }
    if (!sprite_) {
        ioContext.FillQuad(WorldQuad(), color);
        return;
    }
    if (SDL_Texture* texture = ioContext.TextureFor(sprite_->SharedSurface())) {
        ioContext.DrawTexture(texture, WorldQuad(), color);
    }
}

}  // namespace Platform
