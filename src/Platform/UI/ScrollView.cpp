#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

namespace {

float MinOf(const RectF& r, int iAxis) { return iAxis == 0 ? r.x : r.y; }
float MaxOf(const RectF& r, int iAxis) { return iAxis == 0 ? r.XMax() : r.YMax(); }
float SizeOf(const RectF& r, int iAxis) { return iAxis == 0 ? r.width : r.height; }

}  // namespace

RectF ScrollView::ViewBounds() const { return GetRect().LocalRect(); }

RectF ScrollView::ContentBounds() const {
    const GameObject* content = content_.Get();
    if (content == nullptr) return {};
    const Quad corners = content->GetRect().WorldCorners();
    Quad local;
    for (int i = 0; i < 4; ++i) local.p[i] = GetRect().WorldToLocal(corners.p[i]);
    return local.Bounds();
}

float ScrollView::NormalizedPosition(int iAxis) const {
    if (!content_) return 0.0f;
    const RectF content = ContentBounds();
    const RectF view = ViewBounds();
    const float hidden = SizeOf(content, iAxis) - SizeOf(view, iAxis);
    if (hidden <= 0.0f) {
        if (iAxis == 1) return MaxOf(content, 1) >= MaxOf(view, 1) - 0.001f ? 1.0f : 0.0f;
        return MinOf(content, 0) < MinOf(view, 0) - 0.001f ? 1.0f : 0.0f;
    }
    return (MinOf(view, iAxis) - MinOf(content, iAxis)) / hidden;
}

void ScrollView::SetNormalizedPosition(int iAxis, float iValue) {
    if (!content_ || !std::isfinite(iValue)) return;
    const float value = std::clamp(iValue, 0.0f, 1.0f);
    const RectF content = ContentBounds();
    const RectF view = ViewBounds();
    const float hidden = SizeOf(content, iAxis) - SizeOf(view, iAxis);
    const float wantedMin = MinOf(view, iAxis) - value * hidden;
    const float shift = wantedMin - MinOf(content, iAxis);
    MoveContent(iAxis == 0 ? Vec2{shift, 0.0f} : Vec2{0.0f, shift});
}

float ScrollView::VerticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollView::SetVerticalNormalizedPosition(float iValue) { SetNormalizedPosition(1, iValue); }
float ScrollView::HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollView::SetHorizontalNormalizedPosition(float iValue) { SetNormalizedPosition(0, iValue); }

void ScrollView::MoveContent(Vec2 iLocalDelta) {
    GameObject* content = content_.Get();
    if (content == nullptr) return;
    const Vec2 world = GetRect().LocalToWorld().ApplyVector(iLocalDelta);
    const Vec3 p = content->GetRect().Position();
    content->GetRect().SetPosition({p.x + world.x, p.y + world.y, p.z});
}

void ScrollView::ClampContent() {
    if (!content_) return;
    const RectF content = ContentBounds();
    const RectF view = ViewBounds();
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
        float d = 0.0f;
        if (SizeOf(content, axis) <= SizeOf(view, axis)) {
            // Small content rests at the top (vertical) or left (horizontal) edge.
            d = axis == 1 ? MaxOf(view, 1) - MaxOf(content, 1) : MinOf(view, 0) - MinOf(content, 0);
        } else if (MinOf(content, axis) > MinOf(view, axis)) {
            d = MinOf(view, axis) - MinOf(content, axis);
        } else if (MaxOf(content, axis) < MaxOf(view, axis)) {
            d = MaxOf(view, axis) - MaxOf(content, axis);
        }
        if (axis == 0) offset.x = d; else offset.y = d;
    }
    if (offset.x != 0.0f || offset.y != 0.0f) MoveContent(offset);
}

void ScrollView::OnBeginDrag(const PointerEvent& iEvent) {
    GameObject* content = content_.Get();
    if (content == nullptr || !IsActiveAndEnabled()) return;
    dragging_ = true;
    // From where the pointer went down: the content follows it without losing the drag threshold.
    dragStartPointer_ = GetRect().WorldToLocal(iEvent.pressPosition);
    dragStartContent_ = content->GetRect().Position();
}

void ScrollView::OnDrag(const PointerEvent& iEvent) {
    GameObject* content = content_.Get();
    if (!dragging_ || content == nullptr || !IsActiveAndEnabled()) return;
    Vec2 delta = GetRect().WorldToLocal(iEvent.position) - dragStartPointer_;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    content->GetRect().SetPosition(dragStartContent_);
    MoveContent(delta);
    ClampContent();
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

}  // namespace Platform
