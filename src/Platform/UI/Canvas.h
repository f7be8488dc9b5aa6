#pragma once

// A canvas: the root of drawn UI. Graphics are drawn and hit only below a Canvas.
//
// A root canvas (no canvas above it) covers the screen: the framework keeps its rectangle at the
// screen centre with size screen / scale and uniform local scale `scale`, where scale comes from
// a CanvasScaler on the same object (1 without one). Local units below it are design units.
//
// A nested canvas with OverrideSorting draws, together with all that is below it, in its own
// layer: layers draw in ascending SortingOrder (ties in tree order), so an overriding canvas with
// a higher order is drawn, and hit, above everything of lower orders.

#include "Platform/Core/Component.h"

namespace Platform {

class Canvas : public Component {
public:
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool iOverride) { overrideSorting_ = iOverride; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int iOrder) { sortingOrder_ = iOrder; }

    // No enabled Canvas on any ancestor.
    bool IsRoot() const;
    // Pixels per design unit of a root canvas.
    float ScaleFactor() const;
    // Lays a root canvas over the screen again (the frame loop does this every frame).
    void RefreshRootRect();

protected:
    void Awake() override { RefreshRootRect(); }

private:
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
};

}  // namespace Platform
