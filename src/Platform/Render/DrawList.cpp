/*
 * Flattens the scene tree into one ordered list of graphics, then draws it forwards and searches
 * it backwards for the pointer. Build walks the tree through Visit, which hands alpha, raycast
 * blocking and clip down from parent to child and files graphics into layers; the layers are then
 * sorted and joined into items_. Render, Raycast and RaycastAll read only items_, so they see the
 * scene as of the last Build. RenderScene puts the steps of a frame in order.
 */
#include "Platform/Render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/World.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ComponentKind.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectLayout.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollView.h"

namespace Platform {

namespace {

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::fmax(a.x, b.x);
    const float y0 = std::fmax(a.y, b.y);
    const float x1 = std::fmin(a.XMax(), b.XMax());
    const float y1 = std::fmin(a.YMax(), b.YMax());
    return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

}  // namespace

void DrawList::Build() {
    // Only the layers of the last build can hold items; those past layerCount_ are already empty.
    // Clearing keeps their memory.
    for (size_t i = 0; i < layerCount_; ++i) layers_[i].items.clear();
    layerCount_ = 0;
    items_.clear();
    const Scene& scene = SceneManager::Current();
    // Layer -1 means no canvas yet: graphics met before the first canvas are not listed.
    for (int i = 0; i < scene.RootCount(); ++i) Visit(*scene.GetRoot(i), -1, 1.0f, true, false, {});
    // Ascending sorting order, ties in tree order.
    layerOrder_.clear();
    for (size_t i = 0; i < layerCount_; ++i) layerOrder_.push_back(i);
    // std::sort doesn't keep equal elements in place, so the index breaks ties. Orders 0, 5, 0
    // give layers 0, 2, 1.
    std::sort(layerOrder_.begin(), layerOrder_.end(), [this](size_t a, size_t b) {
        return layers_[a].order != layers_[b].order ? layers_[a].order < layers_[b].order : a < b;
    });
    for (size_t index : layerOrder_) {
        const std::vector<DrawItem>& items = layers_[index].items;
        items_.insert(items_.end(), items.begin(), items.end());
    }
}

void DrawList::Visit(GameObject& iNode, int iLayer, float iAlpha, bool iBlocks, bool iClipped, RectF iClip) {
    // Returning here drops the whole subtree, not just this object.
    if (!iNode.ActiveSelf() || iNode.IsDestroyed()) return;
    int layer = iLayer;
    float alpha = iAlpha;
    bool blocks = iBlocks;
    bool masks = false;
    bool graphics = false;
    // State is gathered from all components before any graphic is listed, so a canvas group also
    // affects graphics that stand before it on the same object.
    for (const auto& component : iNode.Components()) {
        Component* c = component.get();
        if (!c->Enabled()) continue;
        // The kinds are Component's own subclasses (Component their first base): static casts.
        const uint32_t kind = ComponentKind::Of(*c);
        if ((kind & ComponentKind::kCanvas) != 0) {
            const auto* canvas = static_cast<const Canvas*>(c);
            // A nested canvas without OverrideSorting stays in its parent's layer.
            if (layer < 0 || canvas->OverrideSorting()) {
                if (layerCount_ == layers_.size()) layers_.emplace_back();
                layers_[layerCount_].order = canvas->SortingOrder();
                // Kept as an index because emplace_back may move the layers while the walk goes
                // on.
                layer = static_cast<int>(layerCount_++);
            }
        } else if ((kind & ComponentKind::kCanvasGroup) != 0) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            alpha *= group->Alpha();
            blocks = blocks && group->BlocksRaycasts();
        } else if ((kind & (ComponentKind::kRectMask | ComponentKind::kScrollView)) != 0) {
            // A scroll view's viewport is a mask of its own.
            masks = true;
        }
        graphics = graphics || (kind & ComponentKind::kGraphic) != 0;
    }
    if (layer >= 0 && graphics) {
        for (const auto& component : iNode.Components()) {
            if (!component->Enabled() || (ComponentKind::Of(*component) & ComponentKind::kGraphic) == 0) continue;
            auto* graphic = static_cast<Graphic*>(component.get());
            layers_[static_cast<size_t>(layer)].items.push_back({graphic, alpha, blocks, iClipped, iClip});
        }
    }
    bool clipped = iClipped;
    RectF clip = iClip;
    if (masks) {
        // The object's own graphics are listed above, outside its mask.
        const RectF bounds = iNode.GetRect().WorldCorners().Bounds();
        // A nested mask can only narrow the clip it inherits.
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
    }
    for (int i = 0; i < iNode.ChildCount(); ++i) Visit(*iNode.GetChild(i), layer, alpha, blocks, clipped, clip);
}

void DrawList::Render(RenderContext& ioContext) const {
    // Neighbours under the same mask share one clip.
    const DrawItem* open = nullptr;
    for (const DrawItem& item : items_) {
        // Each entry's clip already combines the masks above it, so at most one clip is open here
        // and it is swapped, not nested.
        if (open != nullptr && !(item.clipped && item.clip == open->clip)) {
            ioContext.PopClip();
            open = nullptr;
        }
        if (item.clipped && open == nullptr) {
            ioContext.PushClip(item.clip);
            open = &item;
        }
        DrawArgs args;
        args.alpha = item.alpha;
        Graphic* graphic = item.graphic;
        Detail::World::Guarded("Draw", graphic->GetGameObject(), [&] { graphic->Draw(ioContext, args); });
    }
    if (open != nullptr) ioContext.PopClip();
}

bool DrawList::Hits(const DrawItem& iItem, Vec2 iWorldPoint) {
    const Graphic* g = iItem.graphic;
    if (!g->IsAlive() || !g->RaycastTarget() || !iItem.blocksRaycasts) return false;
    // What the mask hides can't be hit, whatever HitTest would say.
    if (iItem.clipped && !iItem.clip.Contains(iWorldPoint)) return false;
    return g->HitTest(iWorldPoint);
}

GameObject* DrawList::Raycast(Vec2 iWorldPoint) const {
    // The last drawn lies on top, so the search runs from the end.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (Hits(*it, iWorldPoint)) return it->graphic->GetGameObject();
    }
    return nullptr;
}

std::vector<GameObject*> DrawList::RaycastAll(Vec2 iWorldPoint) const {
    std::vector<GameObject*> out;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (Hits(*it, iWorldPoint)) out.push_back(it->graphic->GetGameObject());
    }
    return out;
}

void RenderScene(RenderContext& ioContext, Color iBackground) {
    // Layout comes first because Build takes mask bounds from the rectangles it sets.
    // CollectTextures comes last, as it ends the frame the draws belong to.
    RectLayout::RebuildScene();
    DrawList& list = ioContext.SceneDraws();
    list.Build();
    ioContext.Clear(iBackground);
    list.Render(ioContext);
    ioContext.CollectTextures();
}

}  // namespace Platform
