/*
 * Draws scenes into a memory surface without a window and reads the result back. The constructor
 * stacks a software renderer on a surface and a RenderContext on that renderer. RenderScene draws
 * through the context, and PixelAt and SavePng then read the surface directly. Each object rests
 * on the one before, so the order of creation and release matters.
 */
#include "Platform/Render/SoftwareTarget.h"

#include <SDL_image.h>

#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Render/DrawList.h"

namespace Platform {

SoftwareTarget::SoftwareTarget(int iWidth, int iHeight, float iScale) {
    // Written as !(iScale > 0) so that a NaN scale is refused too; iScale <= 0 would let it
    // through.
    if (iWidth <= 0 || iHeight <= 0 || !(iScale > 0.0f)) {
        throw PlatformError("SoftwareTarget: invalid size " + std::to_string(iWidth) + "x" + std::to_string(iHeight));
    }
    // ARGB8888, the format of every picture we draw: SDL blends it on its fast paths.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, iWidth, iHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) throw PlatformError(std::string("SoftwareTarget: no surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        SDL_FreeSurface(surface_);
        throw PlatformError(std::string("SoftwareTarget: no software renderer: ") + SDL_GetError());
    }
    context_ = std::make_unique<RenderContext>(renderer_, iWidth, iHeight, iScale);
    context_->DrawDirectlyInto(surface_);
}

SoftwareTarget::~SoftwareTarget() {
    // Released in reverse order of creation. SDL does not free the surface along with the
    // renderer, so it has its own call.
    context_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void SoftwareTarget::RenderScene(Color iBackground) {
    Platform::RenderScene(*context_, iBackground);
    // SDL may hold draw commands in a queue; presenting carries them out on surface_, where
    // PixelAt and SavePng look.
    SDL_RenderPresent(renderer_);
}

Color SoftwareTarget::PixelAt(int iX, int iY) const {
    if (iX < 0 || iY < 0 || iX >= surface_->w || iY >= surface_->h) {
        throw PlatformError("SoftwareTarget::PixelAt(" + std::to_string(iX) + ", " + std::to_string(iY) + ") outside the frame");
    }
    // Rows lie pitch bytes apart, which can be more than 4 * w.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(iY) * surface_->pitch;
    uint32_t pixel = 0;
    SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(iX) * 4, 4);
    uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

void SoftwareTarget::SavePng(const std::filesystem::path& iPath) const {
    if (IMG_SavePNG(surface_, iPath.string().c_str()) != 0) {
        throw PlatformError("SavePng('" + iPath.string() + "'): " + SDL_GetError());
    }
}

}  // namespace Platform
