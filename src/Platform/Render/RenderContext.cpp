#include "Platform/Render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

SDL_Color ToSdl(Color iColor) {
    return {ChannelToByte(iColor.r), ChannelToByte(iColor.g), ChannelToByte(iColor.b), ChannelToByte(iColor.a)};
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Corners in target space (y down) form an axis-aligned rectangle.
bool AxisAligned(const SDL_FPoint (&p)[4]) {
    return Near(p[0].y, p[1].y) && Near(p[1].x, p[2].x) && Near(p[2].y, p[3].y) && Near(p[3].x, p[0].x);
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

RenderContext::RenderContext(SDL_Renderer* iRenderer, int iTargetWidth, int iTargetHeight, float iScale)
    : renderer_(iRenderer), targetWidth_(iTargetWidth), targetHeight_(iTargetHeight), scale_(iScale) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderContext::~RenderContext() {
    for (auto& [key, cached] : textures_) {
        if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
    }
}

void RenderContext::Clear(Color iColor) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(iColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    ApplyClip();
}

void RenderContext::FillQuad(const Quad& iQuad, Color iColor) {
    const SDL_Color c = ToSdl(iColor);
    if (c.a == 0) return;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 t = ToTarget(iQuad.p[i]);
        p[i] = {t.x, t.y};
    }
    if (AxisAligned(p)) {
        const float x0 = std::fmin(p[0].x, p[1].x);
        const float x1 = std::fmax(p[0].x, p[1].x);
        const float y0 = std::fmin(p[0].y, p[3].y);
        const float y1 = std::fmax(p[0].y, p[3].y);
        const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    vertices_.clear();
    for (const SDL_FPoint& v : p) vertices_.push_back({v, c, {0.0f, 0.0f}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), 4, kQuadIndices, 6);
}

void RenderContext::DrawTexture(SDL_Texture* iTexture, const Quad& iQuad, Color iTint, const SDL_Rect* iSource) {
    if (iTexture == nullptr) return;
    const SDL_Color c = ToSdl(iTint);
    if (c.a == 0) return;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 t = ToTarget(iQuad.p[i]);
        p[i] = {t.x, t.y};
    }
    if (AxisAligned(p)) {
        const float x0 = std::fmin(p[0].x, p[1].x);
        const float x1 = std::fmax(p[0].x, p[1].x);
        const float y0 = std::fmin(p[0].y, p[3].y);
        const float y1 = std::fmax(p[0].y, p[3].y);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y > p[0].y) flip |= SDL_FLIP_VERTICAL;  // the top corner lies below the bottom one
        SDL_SetTextureColorMod(iTexture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(iTexture, c.a);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, iTexture, iSource, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, iTexture, iSource, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(iTexture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
    SDL_Rect src = iSource != nullptr ? *iSource : SDL_Rect{0, 0, w, h};
    const float u0 = static_cast<float>(src.x) / static_cast<float>(w);
    const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(w);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(h);
    const float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(h);
    // Bottom-left, bottom-right, top-right, top-left of the picture.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_SetTextureColorMod(iTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(iTexture, 255);
    vertices_.clear();
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c, uv[i]});
    SDL_RenderGeometry(renderer_, iTexture, vertices_.data(), 4, kQuadIndices, 6);
}

SDL_Texture* RenderContext::TextureFor(const std::shared_ptr<SDL_Surface>& iSurface) {
    if (!iSurface) return nullptr;
    auto it = textures_.find(iSurface.get());
    if (it != textures_.end()) {
        const auto& weak = it->second.surface;
        const bool same = !weak.expired() && !weak.owner_before(iSurface) && !iSurface.owner_before(weak);
        if (same) return it->second.texture;
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, iSurface.get());
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_.emplace(iSurface.get(), CachedTexture{iSurface, texture});
    return texture;
}

void RenderContext::CollectTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.surface.expired()) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderContext::PushClip(const RectF& iWorldRect) {
    const Vec2 tl = ToTarget({iWorldRect.x, iWorldRect.YMax()});
    const Vec2 br = ToTarget({iWorldRect.XMax(), iWorldRect.y});
    const int x0 = static_cast<int>(std::floor(std::fmax(tl.x, -1e6f)));
    const int y0 = static_cast<int>(std::floor(std::fmax(tl.y, -1e6f)));
    const int x1 = static_cast<int>(std::ceil(std::fmin(br.x, 1e6f)));
    const int y1 = static_cast<int>(std::ceil(std::fmin(br.y, 1e6f)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&clips_.back(), &r, &both) == SDL_FALSE) both = {0, 0, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    ApplyClip();
}

void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace Platform
