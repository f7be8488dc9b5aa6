/*
 * Resolves a rectangle's size, position and world transform from its anchors, pivot and offsets
 * against the parent object's rectangle. Resolved values are not stored: getters climb the parent
 * chain on each call, so a change to a parent shows at once. Setters work backwards to the stored
 * offsets, using the anchors, pivot and parent as they stand, so those should be set first.
 */
#include "Platform/UI/Rect.h"

#include <cmath>

#include "Platform/Core/GameObject.h"

namespace Platform {

const Rect* Rect::ParentRect() const {
    const GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetRect() : nullptr;
}

Vec2 Rect::Size() const {
    const Rect* parent = ParentRect();
    if (parent == nullptr) return sizeDelta_;
    // Under a parent 200 wide, anchors 0 to 1 with a delta of -20 give 180; equal anchors leave
    // just the delta.
    return parent->Size().Scaled(anchorMax_ - anchorMin_) + sizeDelta_;
}

void Rect::SetSize(Vec2 iSize) {
    const Rect* parent = ParentRect();
    if (parent == nullptr) {
        sizeDelta_ = iSize;
        return;
    }
    sizeDelta_ = iSize - parent->Size().Scaled(anchorMax_ - anchorMin_);
}

void Rect::SetAnchorPoint(Vec2 iAnchor) {
    // Both values derive from the anchors, so they are read before the anchors change and restored
    // afterwards.
    const Vec2 size = Size();
    const Vec3 position = LocalPosition();
    anchorMin_ = iAnchor;
    anchorMax_ = iAnchor;
    SetSize(size);
    SetLocalPosition(position);
}

void Rect::StretchToParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    // A zero offset fills the parent whatever the pivot is; depth, scale and rotation are kept.
    anchoredPosition_ = {0.0f, 0.0f};
}

RectF Rect::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Rect::AnchorReference() const {
    const Rect* parent = ParentRect();
    if (parent == nullptr) return {};
    const RectF parentRect = parent->LocalRect();
    const Vec2 parentSize{parentRect.width, parentRect.height};
    // The reference is the pivot's fraction of the way between the anchors. Anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4 of the parent's size, counted from its lower-left corner.
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_).Scaled(pivot_);
    return parentRect.Min() + parentSize.Scaled(anchor);
}

Vec3 Rect::LocalPosition() const { return Vec3(AnchorReference() + anchoredPosition_, localZ_); }

void Rect::SetLocalPosition(Vec3 iPosition) {
    anchoredPosition_ = iPosition.XY() - AnchorReference();
    localZ_ = iPosition.z;
}

float Rect::QuatZ() const {
    // Half the angle in radians, as a quaternion needs: 90 degrees gives sin(45°), about 0.707.
    const double half = static_cast<double>(rotationZ_) * (3.14159265358979323846 / 360.0);
    return static_cast<float>(std::sin(half));
}

Affine2 Rect::LocalToParent() const {
    return Affine2::Trs(LocalPosition().XY(), rotationZ_, {localScale_.x, localScale_.y});
}

Affine2 Rect::LocalToWorld() const {
    const Rect* parent = ParentRect();
    // The parent stands on the left so that the child's own transform applies first.
    return parent != nullptr ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vec2 Rect::WorldToLocal(Vec2 iWorld) const { return LocalToWorld().Inverse().Apply(iWorld); }

Vec3 Rect::Position() const {
    const Affine2 m = LocalToWorld();
    float z = 0.0f;
    // Depth adds up unscaled, which is why SetPosition can simply subtract the parent's depth.
    for (const Rect* r = this; r != nullptr; r = r->ParentRect()) z += r->localZ_;
    return {m.tx, m.ty, z};
}

void Rect::SetPosition(Vec3 iPosition) {
    const Rect* parent = ParentRect();
    if (parent == nullptr) {
        SetLocalPosition(iPosition);
        return;
    }
    const Vec2 local = parent->LocalToWorld().Inverse().Apply(iPosition.XY());
    const float parentZ = parent->Position().z;
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        // A parent scaled to zero: the position cannot be reached; keep the local one.
        localZ_ = iPosition.z - parentZ;
        return;
    }
    SetLocalPosition({local.x, local.y, iPosition.z - parentZ});
}

float Rect::WorldRotationZ() const {
    float angle = 0.0f;
    // The sum is not wrapped: 270 under 180 gives 450.
    for (const Rect* r = this; r != nullptr; r = r->ParentRect()) angle += r->rotationZ_;
    return angle;
}

Vec2 Rect::LossyScale() const {
    Vec2 scale{1.0f, 1.0f};
    for (const Rect* r = this; r != nullptr; r = r->ParentRect()) {
        // Scales multiply per axis, with rotations between the levels left out.
        scale = scale.Scaled({r->localScale_.x, r->localScale_.y});
    }
    return scale;
}

Quad Rect::WorldCorners() const {
    const Affine2 m = LocalToWorld();
    const RectF r = LocalRect();
    // Corners run from the local minimum along x first, then around the rectangle.
    return {{m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.XMax(), r.YMax()}), m.Apply({r.x, r.YMax()})}};
}

// Testing in local space makes this work for rotated rectangles.
bool Rect::ContainsWorldPoint(Vec2 iWorld) const { return LocalRect().Contains(WorldToLocal(iWorld)); }

// The owner is not copied, so the same values may resolve differently under another parent.
void Rect::CopyFrom(const Rect& iOther) {
    anchorMin_ = iOther.anchorMin_;
    anchorMax_ = iOther.anchorMax_;
    pivot_ = iOther.pivot_;
    anchoredPosition_ = iOther.anchoredPosition_;
    sizeDelta_ = iOther.sizeDelta_;
    localZ_ = iOther.localZ_;
    localScale_ = iOther.localScale_;
    rotationZ_ = iOther.rotationZ_;
}

}  // namespace Platform
