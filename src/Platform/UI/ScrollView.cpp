#include "Platform/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

namespace Platform {

namespace {

// The stretch of a drag that sets the speed at release.
constexpr float kVelocityWindow = 0.1f;
// Slower than this (viewport units per second), released content stops.
constexpr float kStopSpeed = 1.0f;
// Closer than this to its edge, springing content lands on it.
constexpr float kSettleDistance = 0.01f;
// Content this close to its edge is at it (what rounding leaves after a move).
constexpr float kEdgeTolerance = 0.001f;

float MinOf(const RectF& r, int iAxis) { return iAxis == 0 ? r.x : r.y; }
float MaxOf(const RectF& r, int iAxis) { return iAxis == 0 ? r.XMax() : r.YMax(); }
float SizeOf(const RectF& r, int iAxis) { return iAxis == 0 ? r.width : r.height; }
float AxisOf(Vec2 v, int iAxis) { return iAxis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int iAxis, float iValue) { (iAxis == 0 ? v.x : v.y) = iValue; }

// How far content pulled iOver past an edge shows: all of a small pull, ever less of a longer
// one, never more than the viewport's size.
float Resisted(float iOver, float iViewSize) {
    if (!(iViewSize > 0.0f)) return 0.0f;
    const float shown = (1.0f - 1.0f / (std::fabs(iOver) * 0.55f / iViewSize + 1.0f)) * iViewSize;
    return std::copysign(shown, iOver);
}

// One step of a critically damped spring from iFrom to iTo that settles in about iSmoothTime
// seconds; ioVelocity carries on from step to step. It never passes the target.
float SpringStep(float iFrom, float iTo, float& ioVelocity, float iSmoothTime, float iDelta) {
    const float omega = 2.0f / iSmoothTime;
    const float x = omega * iDelta;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = iFrom - iTo;
    const float pull = (ioVelocity + omega * change) * iDelta;
    ioVelocity = (ioVelocity - omega * pull) * decay;
    float to = iTo + (change + pull) * decay;
    if ((iTo - iFrom > 0.0f) == (to > iTo)) {
        to = iTo;
        ioVelocity = 0.0f;
    }
    return to;
}

}  // namespace

void ScrollView::SetElasticity(float iSeconds) { elasticity_ = std::isfinite(iSeconds) ? std::max(0.0f, iSeconds) : 0.0f; }

void ScrollView::SetInertia(bool iOn) {
    inertia_ = iOn;
    if (!iOn) velocity_ = {};
}

void ScrollView::SetDecelerationRate(float iRate) {
    decelerationRate_ = std::isfinite(iRate) ? std::clamp(iRate, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::SetScrollSensitivity(float iUnits) { scrollSensitivity_ = std::isfinite(iUnits) ? iUnits : 0.0f; }

void ScrollView::SetVelocity(Vec2 iVelocity) {
    velocity_ = {std::isfinite(iVelocity.x) ? iVelocity.x : 0.0f, std::isfinite(iVelocity.y) ? iVelocity.y : 0.0f};
}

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
    SetAxis(velocity_, iAxis, 0.0f);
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

Vec2 ScrollView::OutOfBounds() const {
    Vec2 offset;
    if (!content_) return offset;
    const RectF content = ContentBounds();
    const RectF view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        float d = 0.0f;
        if (SizeOf(content, axis) <= SizeOf(view, axis)) {
            // Small content rests at the top (vertical) or left (horizontal) edge.
            d = axis == 1 ? MaxOf(view, 1) - MaxOf(content, 1) : MinOf(view, 0) - MinOf(content, 0);
        } else if (MinOf(content, axis) > MinOf(view, axis)) {
            d = MinOf(view, axis) - MinOf(content, axis);
        } else if (MaxOf(content, axis) < MaxOf(view, axis)) {
            d = MaxOf(view, axis) - MaxOf(content, axis);
        }
        SetAxis(offset, axis, d);
    }
    return offset;
}

void ScrollView::ClampContent() {
    const Vec2 offset = OutOfBounds();
    if (offset.x != 0.0f || offset.y != 0.0f) MoveContent(offset);
}

void ScrollView::RecordSample() {
    if (!content_) return;
    const float now = Time::UnscaledTime();
    const RectF bounds = ContentBounds();
    const Sample sample{now, {bounds.x, bounds.y}};
    if (!samples_.empty() && samples_.back().time >= now) {
        samples_.back() = sample;  // several moves in one frame: the last one counts
    } else {
        samples_.push_back(sample);
    }
    // Keep the samples of the last window, the one just before it included.
    size_t drop = 0;
    while (samples_.size() - drop > 2 && now - samples_[drop + 1].time >= kVelocityWindow) ++drop;
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
}

Vec2 ScrollView::MeasuredVelocity() const {
    if (samples_.size() < 2) return {};
    const Sample& first = samples_.front();
    const Sample& last = samples_.back();
    const float span = last.time - first.time;
    if (!(span > 0.0f)) return {};
    Vec2 velocity = (last.position - first.position) / span;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) SetAxis(velocity, axis, 0.0f);
    }
    return velocity;
}

void ScrollView::OnBeginDrag(const PointerEvent& iEvent) {
    GameObject* content = content_.Get();
    if (content == nullptr || !IsActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    samples_.clear();
    // From where the pointer went down: the content follows it without losing the drag threshold.
    dragStartPointer_ = GetRect().WorldToLocal(iEvent.pressPosition);
    dragStartContent_ = content->GetRect().Position();
    RecordSample();
}

void ScrollView::OnDrag(const PointerEvent& iEvent) {
    GameObject* content = content_.Get();
    if (!dragging_ || content == nullptr || !IsActiveAndEnabled()) return;
    Vec2 delta = GetRect().WorldToLocal(iEvent.position) - dragStartPointer_;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    content->GetRect().SetPosition(dragStartContent_);
    MoveContent(delta);
    const Vec2 offset = OutOfBounds();
    if (movementType_ == MovementType::Elastic) {
        // Past an edge the content follows the pointer ever more reluctantly.
        const RectF view = ViewBounds();
        Vec2 back;
        for (int axis = 0; axis < 2; ++axis) {
            const float d = AxisOf(offset, axis);
            if (d != 0.0f) SetAxis(back, axis, d + Resisted(-d, SizeOf(view, axis)));
        }
        if (back.x != 0.0f || back.y != 0.0f) MoveContent(back);
    } else if (offset.x != 0.0f || offset.y != 0.0f) {
        MoveContent(offset);
    }
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    RecordSample();
    velocity_ = inertia_ ? MeasuredVelocity() : Vec2{};
    samples_.clear();
}

void ScrollView::OnScroll(const PointerEvent& iEvent) {
    if (!content_ || dragging_) return;
    const Vec2 notches = iEvent.scrollDelta;
    Vec2 move;
    if (horizontal_ && vertical_) {
        move = -notches * scrollSensitivity_;
    } else if (vertical_ || horizontal_) {
        // One axis: the wheel and a sideways tilt both scroll along it. Forward is down the
        // content (wheel towards the user) or to its right (tilt right).
        const float forward = std::fabs(notches.x) > std::fabs(notches.y) ? notches.x : -notches.y;
        move = vertical_ ? Vec2{0.0f, forward * scrollSensitivity_} : Vec2{-forward * scrollSensitivity_, 0.0f};
    }
    if (move.x == 0.0f && move.y == 0.0f) return;
    velocity_ = {};
    MoveContent(move);
    ClampContent();
}

void ScrollView::Update() {
    if (!content_) return;
    if (dragging_) {
        RecordSample();
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    if (!(dt > 0.0f)) return;
    const Vec2 offset = OutOfBounds();
    const bool elastic = movementType_ == MovementType::Elastic;
    Vec2 move;
    for (int axis = 0; axis < 2; ++axis) {
        float speed = Scrolls(axis) ? AxisOf(velocity_, axis) : 0.0f;
        const float d = AxisOf(offset, axis);
        float step = 0.0f;
        if (elastic && std::fabs(d) > kEdgeTolerance) {
            if (elasticity_ > 0.0f) {
                step = SpringStep(0.0f, d, speed, elasticity_, dt);
            }
            if (elasticity_ <= 0.0f || (std::fabs(d - step) < kSettleDistance && std::fabs(speed) < kStopSpeed)) {
                step = d;
                speed = 0.0f;
            }
        } else if (inertia_ && speed != 0.0f) {
            speed *= std::pow(decelerationRate_, dt);
            if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
            step = speed * dt;
        } else {
            speed = 0.0f;
        }
        SetAxis(velocity_, axis, speed);
        SetAxis(move, axis, step);
    }
    if (move.x == 0.0f && move.y == 0.0f) return;
    MoveContent(move);
    if (!elastic) {
        // Clamped content stops at the edge it runs into.
        const Vec2 over = OutOfBounds();
        if (std::fabs(over.x) > kEdgeTolerance) velocity_.x = 0.0f;
        if (std::fabs(over.y) > kEdgeTolerance) velocity_.y = 0.0f;
        if (over.x != 0.0f || over.y != 0.0f) MoveContent(over);
    }
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    samples_.clear();
}

}  // namespace Platform
