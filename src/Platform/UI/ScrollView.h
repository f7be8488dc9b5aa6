#pragma once

// A scrolling view: the ScrollView's own object is the viewport (it clips what is drawn and hit
// below it to its rectangle), Content() is the moving child. Dragging anywhere inside moves the
// content; the mouse wheel moves it ScrollSensitivity() viewport units per notch and stops at
// the edges.
//
// Edges: Clamped keeps the content inside the viewport; Elastic lets a drag pull it past an edge
// with growing resistance and, once released (or carried out by inertia), springs it back to the
// edge in about Elasticity() seconds. With Inertia() on, released content goes on at the speed of
// the last tenth of a second of the drag, keeping DecelerationRate() of its speed per second. The
// motion runs on unscaled time, so a paused game still scrolls.
//
// Normalized positions are 0..1: vertical 1 shows the top of the content, 0 the bottom;
// horizontal 0 shows the left edge, 1 the right. Content no larger than the viewport reads 1
// (vertical) / 0 (horizontal) when it sits at the viewport's top / left edge. Content pulled past
// an edge reads outside 0..1.

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Input/PointerEvent.h"

namespace Platform {

class ScrollView : public Component, public PointerHandler {
public:
    enum class MovementType { Clamped, Elastic };

    static constexpr float kDefaultScrollSensitivity = 80.0f;
    static constexpr float kDefaultElasticity = 0.1f;
    static constexpr float kDefaultDecelerationRate = 0.135f;

    ScrollView() : PointerHandler(PointerEvents::kDrag | PointerEventType::Scroll) {}

    GameObject* Content() const { return content_.Get(); }
    void SetContent(GameObject* iContent) { content_ = iContent; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool iOn) { horizontal_ = iOn; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool iOn) { vertical_ = iOn; }

    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType iType) { movementType_ = iType; }
    // Seconds an elastic overshoot takes to settle (0: back at once).
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float iSeconds);
    bool Inertia() const { return inertia_; }
    // Off also stops a movement under way.
    void SetInertia(bool iOn);
    // The share of its speed released content keeps after a second, 0..1 (0 stops at once).
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float iRate);
    // Viewport units per wheel notch.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float iUnits);
    // Content speed in viewport units per second: the inertia or spring-back under way.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 iVelocity);

    float VerticalNormalizedPosition() const;
    // Stops a vertical movement under way.
    void SetVerticalNormalizedPosition(float iValue);
    float HorizontalNormalizedPosition() const;
    // Stops a horizontal movement under way.
    void SetHorizontalNormalizedPosition(float iValue);

    // Content and viewport in the viewport's own space.
    RectF ContentBounds() const;
    RectF ViewBounds() const;

    void OnBeginDrag(const PointerEvent& iEvent) override;
    void OnDrag(const PointerEvent& iEvent) override;
    void OnEndDrag(const PointerEvent& iEvent) override;
    void OnScroll(const PointerEvent& iEvent) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Sample {
        float time = 0.0f;
        Vec2 position;
    };

    bool Scrolls(int iAxis) const { return iAxis == 0 ? horizontal_ : vertical_; }
    float NormalizedPosition(int iAxis) const;
    void SetNormalizedPosition(int iAxis, float iValue);
    // Moves the content by a vector of viewport space.
    void MoveContent(Vec2 iLocalDelta);
    // How far the content must move to be inside the viewport, per scrolling axis.
    Vec2 OutOfBounds() const;
    void ClampContent();
    // Remembers where the content is now, for the speed at release.
    void RecordSample();
    Vec2 MeasuredVelocity() const;

    Handle<GameObject> content_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Clamped;
    float elasticity_ = kDefaultElasticity;
    bool inertia_ = true;
    float decelerationRate_ = kDefaultDecelerationRate;
    float scrollSensitivity_ = kDefaultScrollSensitivity;
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec3 dragStartContent_;
    Vec2 velocity_;
    std::vector<Sample> samples_;
};

}  // namespace Platform
