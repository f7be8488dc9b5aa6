#pragma once

// Drawing over one SDL_Renderer: the window's GPU renderer, or a software renderer on a surface
// (headless frames and screenshots). Callers give geometry in world pixels (origin bottom-left,
// y up); the context scales by Scale() (0.5 renders a half-size frame) and flips to SDL's
// y-down target.
//
// Textures belong to a renderer, so components keep their pictures as SDL_Surfaces
// (std::shared_ptr) and ask TextureFor() each frame: the context makes the texture once and keeps
// it while the surface object lives.

#include <SDL.h>

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/DrawList.h"

namespace Platform {

// A part of a picture in fractions of its size, u right and v down from its top-left corner.
struct PictureRegion {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

class RenderContext {
public:
    // iScale: target pixels per world pixel. The renderer is not owned.
    RenderContext(SDL_Renderer* iRenderer, int iTargetWidth, int iTargetHeight, float iScale);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    float Scale() const { return scale_; }
    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }
    // World pixels to target pixels (y down).
    Vec2 ToTarget(Vec2 iWorld) const {
        return {iWorld.x * scale_, static_cast<float>(targetHeight_) - iWorld.y * scale_};
    }

    void Clear(Color iColor);
    // A filled quad; the colour's alpha blends.
    void FillQuad(const Quad& iQuad, Color iColor);
    // Draws the texture (or its source rectangle, in texture pixels, y down) over the quad,
    // its colours multiplied by iTint. Mirrored quads draw mirrored.
    void DrawTexture(SDL_Texture* iTexture, const Quad& iQuad, Color iTint, const SDL_Rect* iSource = nullptr);
    // The texture for a surface, made on first use; nullptr for a null surface or on failure.
    SDL_Texture* TextureFor(const std::shared_ptr<SDL_Surface>& iSurface);
    // A picture over the quad, its colours multiplied by iTint: DrawTexture with TextureFor, or
    // straight into the target surface (see DrawDirectlyInto).
    void DrawPicture(const std::shared_ptr<SDL_Surface>& iPicture, const Quad& iQuad, Color iTint);
    // A region of a picture over the quad (slices, partial fills, clipped texts). On the direct
    // path the quad's edges round to the nearest pixel, so that regions sharing an edge meet
    // without a seam or an overlap.
    void DrawPictureRegion(const std::shared_ptr<SDL_Surface>& iPicture, const Quad& iQuad, Color iTint,
                           const PictureRegion& iRegion);
    // A polygon seen whole from its first point (the pie of a radial fill), drawn as a fan of
    // triangles around that point. iUv holds each point's place in the picture (fractions, v
    // down); without a picture the polygon is filled with the colour.
    void DrawFan(const std::shared_ptr<SDL_Surface>& iPicture, std::span<const Vec2> iWorld, std::span<const Vec2> iUv,
                 Color iTint);

    // For a software renderer over an ARGB8888 surface: axis-aligned fills and pictures are
    // drawn into the surface by the context itself, with the renderer's blending and sampling,
    // after the renderer has finished what was queued before them. (SDL's software renderer
    // fills small rectangles with streaming stores, scales pictures in a generic loop and copies
    // mirrored ones through temporary surfaces; those are most of a frame.) Turned pictures and
    // fills are drawn directly too (SDL rasterises textured triangles pixel by pixel through a
    // generic blitter); fans and regions of turned pictures still go through the renderer.
    void DrawDirectlyInto(SDL_Surface* iTarget);

    // Limits drawing to a world rectangle (intersected with the current limit) until PopClip.
    void PushClip(const RectF& iWorldRect);
    void PopClip();

    // Frees textures whose surfaces are gone. Called once per frame by the frame loop.
    void CollectTextures();
    size_t CachedTextureCount() const { return textures_.size(); }

    // The list RenderScene builds for this context every frame (its storage is reused).
    DrawList& SceneDraws() { return sceneDraws_; }

private:
    void ToTargetCorners(const Quad& iQuad, SDL_FPoint (&oCorners)[4]) const;
    // The part of a target rectangle that may be drawn (the clip and the surface).
    SDL_Rect Drawable(SDL_Rect iRect) const;
    // The direct path; false when it does not apply and the renderer has to draw.
    bool FillDirect(const SDL_FRect& iBox, SDL_Color iColor);
    bool CopyDirect(const SDL_Surface& iPicture, const SDL_Rect& iBox, SDL_Color iTint, const PictureRegion* iRegion,
                    bool iMirrorX = false, bool iMirrorY = false);
    // A picture drawn whole and much smaller than it is, at the same size frame after frame (a
    // background, piece pictures): its pixels as nearest sampling picks them for that box, kept
    // so that later frames copy a small picture row by row instead of striding through the
    // large one. Null until the picture was seen at that size in an earlier frame, or when the
    // table is full.
    struct Presampled {
        const SDL_Surface* picture = nullptr;
        std::weak_ptr<SDL_Surface> alive;
        int width = 0;
        int height = 0;
        bool ready = false;
        bool opaque = false;
        uint64_t lastFrame = 0;
        std::vector<Uint32> pixels;
    };
    const Presampled* PresampledFor(const std::shared_ptr<SDL_Surface>& iPicture, int iWidth, int iHeight);
    void CopyPresampled(const Presampled& iPicture, const SDL_Rect& iBox, SDL_Color iTint);
    // A turned (or sheared) parallelogram, target corners bottom-left, bottom-right, top-right,
    // top-left: the pixels whose centres it covers, sampled nearest from the picture (or filled
    // with the colour for a null picture) and blended by BlendRow's rule. False when it does not
    // apply (not a parallelogram, a picture the direct path cannot read).
    bool TurnedDirect(const SDL_Surface* iPicture, const SDL_FPoint (&iCorners)[4], SDL_Color iColor);
    // Textured triangles over target corners (bottom-left, bottom-right, top-right, top-left).
    void DrawQuadGeometry(SDL_Texture* iTexture, const SDL_FPoint (&iCorners)[4], SDL_Color iColor,
                          const SDL_FPoint (&iUv)[4]);

    struct CachedTexture {
        std::weak_ptr<SDL_Surface> surface;
        SDL_Texture* texture = nullptr;
    };
    void ApplyClip();

    SDL_Renderer* renderer_;
    int targetWidth_;
    int targetHeight_;
    float scale_;
    SDL_Surface* direct_ = nullptr;
    std::unordered_map<const SDL_Surface*, CachedTexture> textures_;
    // Made once at its full size, so that drawing allocates only when a picture is first kept.
    std::vector<Presampled> presampled_;
    uint64_t frame_ = 1;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    DrawList sceneDraws_;
};

}  // namespace Platform
