#pragma once

#include "Platform/UI/Graphic.h"

#include <memory>

struct SDL_Surface;

namespace Platform {

// A picture that is not a sprite resource: a surface that code makes or changes (the video
// player's current frame). A changed picture is a new surface, since a render context keeps one
// texture per surface for as long as the surface lives. Without a picture it draws its colour.
class RawImage : public Graphic {
public:
    const std::shared_ptr<SDL_Surface>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<SDL_Surface> iTexture) { texture_ = std::move(iTexture); }

    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override;

private:
    std::shared_ptr<SDL_Surface> texture_;
};

}  // namespace Platform
