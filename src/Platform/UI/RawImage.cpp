#include "Platform/UI/RawImage.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/RenderContext.h"

namespace Platform {

void RawImage::Draw(RenderContext& ioContext, const DrawArgs& iArgs) {
    const Color color = DrawColor(iArgs);
    if (color.a <= 0.0f) {
        return;
    }
    if (!texture_) {
        ioContext.FillQuad(WorldQuad(), color);
        return;
    }
    if (SDL_Texture* texture = ioContext.TextureFor(texture_)) {
        ioContext.DrawTexture(texture, WorldQuad(), color);
    }
}

}  // namespace Platform
