#pragma once

#include "Platform/UI/Graphic.h"
#include "Platform/UI/Sprite.h"

#include <string_view>

namespace Platform {

// A picture in a rectangle, tinted by its colour. Without a sprite it fills the rectangle with
// its colour (blockers, panels and bars are built that way).
class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr iSprite) { sprite_ = std::move(iSprite); }
    // Loads the sprite at a resource path; a path that names nothing shows the placeholder
    // picture (the loader logs the miss), so a gap in the art is seen rather than hidden.
    void SetSpritePath(std::string_view iPath);

    // The rectangle takes the sprite's size in pixels; nothing happens without a sprite.
    void SetNativeSize();

    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override;

private:
    SpritePtr sprite_;
};

}  // namespace Platform
