#pragma once

// An offscreen frame for headless rendering: an RGBA surface with SDL's software renderer over
// it. Used by App::SaveFramePNG, the benchmarks and rendering tests.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "Platform/Core/Math.h"
#include "Platform/Render/RenderContext.h"

namespace Platform {

class SoftwareTarget {
public:
    // A frame of iWidth x iHeight target pixels showing the world at iScale pixels per world
    // pixel. Throws PlatformError when SDL cannot make the surface or the renderer.
    SoftwareTarget(int iWidth, int iHeight, float iScale);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    RenderContext& Context() { return *context_; }
    SDL_Surface* Surface() const { return surface_; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    // Renders the current scene.
    void RenderScene(Color iBackground = Color::Black());
    // The pixel at target coordinates (x right, y down from the top-left corner).
    Color PixelAt(int iX, int iY) const;
    // Writes a PNG; throws PlatformError naming the path on failure.
    void SavePng(const std::filesystem::path& iPath) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderContext> context_;
};

}  // namespace Platform
