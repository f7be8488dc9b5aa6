#pragma once

// A scrolling view: the ScrollView's own object is the viewport (it clips what is drawn and hit
// below it to its rectangle), Content() is the moving child. Dragging anywhere inside moves the
// content, kept inside the viewport (no elastic overshoot, no inertia).
//
// Normalized positions are 0..1: vertical 1 shows the top of the content, 0 the bottom;
// horizontal 0 shows the left edge, 1 the right. Content no larger than the viewport reads 1
// (vertical) / 0 (horizontal) when it sits at the viewport's top / left edge.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Input/PointerEvent.h"

namespace Platform {

class ScrollView : public Component, public PointerHandler {
public:
    ScrollView() : PointerHandler(PointerEvents::kDrag) {}

    GameObject* Content() const { return content_.Get(); }
    void SetContent(GameObject* iContent) { content_ = iContent; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool iOn) { horizontal_ = iOn; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool iOn) { vertical_ = iOn; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float iValue);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float iValue);

    // Content and viewport in the viewport's own space.
    RectF ContentBounds() const;
    RectF ViewBounds() const;

    void OnBeginDrag(const PointerEvent& iEvent) override;
    void OnDrag(const PointerEvent& iEvent) override;
    void OnEndDrag(const PointerEvent& iEvent) override;

private:
    float NormalizedPosition(int iAxis) const;
    void SetNormalizedPosition(int iAxis, float iValue);
    // Moves the content by a vector of viewport space.
    void MoveContent(Vec2 iLocalDelta);
    void ClampContent();

    Handle<GameObject> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec3 dragStartContent_;
};

}  // namespace Platform
