#pragma once

// A saved or rendered frame read back for checks by region: pixels are addressed in world pixels
// of the full-size screen (origin bottom-left, y up), whatever scale the frame was made at.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Platform/Core/Math.h"

namespace PlatformTest {

class Picture {
public:
    Picture(const std::filesystem::path& iPath, float iScale) : scale_(iScale) {
        SDL_Surface* loaded = IMG_Load(iPath.string().c_str());
        if (loaded != nullptr) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    // A copy of a rendered frame (a SoftwareTarget's surface) made at iScale.
    Picture(SDL_Surface* iFrame, float iScale) : scale_(iScale) {
        if (iFrame != nullptr) surface_.reset(SDL_ConvertSurfaceFormat(iFrame, SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    // Throws std::out_of_range for a point outside the picture.
    Platform::Color At(float iWorldX, float iWorldY) const {
        return Pixel(static_cast<int>(iWorldX * scale_), surface_->h - 1 - static_cast<int>(iWorldY * scale_));
    }

    // Pixels whose centre lies inside a world rectangle (clipped to the picture) and that match.
    int Count(const Platform::RectF& iWorld, const std::function<bool(Platform::Color)>& iMatch) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(iWorld.x * scale_ - 0.5f)));
        const int x1 = std::min(surface_->w, static_cast<int>(std::ceil(iWorld.XMax() * scale_ - 0.5f)));
        const int top = std::max(0, static_cast<int>(std::ceil((surface_->h - iWorld.YMax() * scale_) - 0.5f)));
        const int bottom = std::min(surface_->h, static_cast<int>(std::ceil((surface_->h - iWorld.y * scale_) - 0.5f)));
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = x0; x < x1; ++x) count += iMatch(Pixel(x, y)) ? 1 : 0;
        }
        return count;
    }

private:
    Platform::Color Pixel(int iX, int iY) const {
        if (iX < 0 || iY < 0 || iX >= surface_->w || iY >= surface_->h) {
            throw std::out_of_range("Picture: pixel (" + std::to_string(iX) + ", " + std::to_string(iY) + ") outside");
        }
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + iY * surface_->pitch + iX * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
    float scale_;
};

// Whether two colours match, alpha aside; cheap enough for a predicate of Count.
inline bool SameColor(Platform::Color iActual, Platform::Color iExpected, float iTolerance = 0.02f) {
    return std::abs(iActual.r - iExpected.r) <= iTolerance && std::abs(iActual.g - iExpected.g) <= iTolerance &&
           std::abs(iActual.b - iExpected.b) <= iTolerance;
}

inline ::testing::AssertionResult Near(Platform::Color iActual, Platform::Color iExpected, float iTolerance = 0.02f) {
    if (SameColor(iActual, iExpected, iTolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << iActual.r << ", " << iActual.g << ", " << iActual.b << "), want ("
                                         << iExpected.r << ", " << iExpected.g << ", " << iExpected.b << ")";
}

}  // namespace PlatformTest
