#pragma once

// The drawn graphics of the current scene in draw order, shared by rendering and the pointer
// raycast so that what is hit is what is seen on top.
//
// Order: the tree depth first (an object before its children, children in sibling order) below
// each canvas; canvases that start a layer (root canvases and nested ones with OverrideSorting)
// are drawn in ascending SortingOrder, ties in tree order. Only active objects with enabled
// graphics are listed; canvas group alpha and raycast blocking, and the clipping of rectangle
// masks (RectMask, and scroll views, whose viewport masks their content), are resolved per entry.

#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

class Graphic;
class GameObject;
class RenderContext;

struct DrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;           // product of the canvas groups above
    bool blocksRaycasts = true;   // no canvas group above lets the pointer through
    bool clipped = false;
    RectF clip;                   // world rectangle the graphic is limited to, when clipped
};

class DrawList {
public:
    // Collects the current scene.
    void Build();
    const std::vector<DrawItem>& Items() const { return items_; }

    // Draws every entry in order.
    void Render(RenderContext& ioContext) const;
    // The topmost raycast target under a world point: its object, or nullptr.
    GameObject* Raycast(Vec2 iWorldPoint) const;
    // Every raycast target under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vec2 iWorldPoint) const;

private:
    struct Layer {
        int order = 0;
        std::vector<DrawItem> items;
    };
    void Visit(GameObject& iNode, int iLayer, float iAlpha, bool iBlocks, bool iClipped, RectF iClip);
    static bool Hits(const DrawItem& iItem, Vec2 iWorldPoint);

    // A list that is built again every frame keeps its storage: the first layerCount_ layers are
    // this build's, the rest wait to be reused.
    std::vector<Layer> layers_;
    size_t layerCount_ = 0;
    std::vector<size_t> layerOrder_;
    std::vector<DrawItem> items_;
};

// Renders the current scene (after a layout pass) into a context cleared with iBackground.
void RenderScene(RenderContext& ioContext, Color iBackground);

}  // namespace Platform
