#pragma once

// The rectangle transform every GameObject has.
//
// World space is screen pixels with the origin at the bottom-left and y up. A rectangle sits in
// its parent's space: the anchors (fractions of the parent's rectangle, min and max) give a
// reference point, the anchored position is the offset of the pivot from it, and the size is the
// anchors' span plus the size delta (with both anchors at one point, size == size delta). The
// pivot (fractions of the own rectangle) is the point that position, rotation and scale refer to.
// The local position is the pivot relative to the parent's pivot; local scale and the rotation
// about z (degrees, counter-clockwise, kept unwrapped) apply around the pivot.
//
// Below a root Canvas, local values are in design units: the canvas's own scale maps them to
// pixels.

#include "Platform/Core/Math.h"

namespace Platform {

class GameObject;

class Rect {
public:
    explicit Rect(GameObject& iOwner) : owner_(&iOwner) {}
    Rect(const Rect&) = delete;
    Rect& operator=(const Rect&) = delete;

    GameObject& Owner() const { return *owner_; }

    // Takes every local value of another rectangle (anchors, pivot, position, size, z, scale and
    // rotation); the owner stays.
    void CopyFrom(const Rect& iOther);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 iAnchor) { anchorMin_ = iAnchor; }
    void SetAnchorMax(Vec2 iAnchor) { anchorMax_ = iAnchor; }
    void SetAnchors(Vec2 iMin, Vec2 iMax) {
        anchorMin_ = iMin;
        anchorMax_ = iMax;
    }
    // Pins both anchors to one point of the parent, keeping the size.
    void SetAnchorPoint(Vec2 iAnchor);
    // Stretches over the whole parent with no margin.
    void StretchToParent();

    Vec2 Pivot() const { return pivot_; }
    // Moves the rectangle so that the new pivot point keeps the anchored position.
    void SetPivot(Vec2 iPivot) { pivot_ = iPivot; }

    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 iPosition) { anchoredPosition_ = iPosition; }

    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 iSize) { sizeDelta_ = iSize; }

    // Width and height in local units.
    Vec2 Size() const;
    // Sets the size for the current anchors; the pivot stays where it is.
    void SetSize(Vec2 iSize);
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetWidth(float iWidth) { SetSize({iWidth, Size().y}); }
    void SetHeight(float iHeight) { SetSize({Size().x, iHeight}); }

    // The rectangle in its own space, relative to the pivot.
    RectF LocalRect() const;

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 iPosition);

    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 iScale) { localScale_ = iScale; }

    float RotationZ() const { return rotationZ_; }
    void SetRotationZ(float iDegrees) { rotationZ_ = iDegrees; }
    void RotateZ(float iDegrees) { rotationZ_ += iDegrees; }
    // z of the rotation quaternion: sin(angle / 2).
    float QuatZ() const;

    // Pivot in world pixels (z: the sum of the local z values).
    Vec3 Position() const;
    void SetPosition(Vec3 iPosition);

    // Rotation and per-axis scale in the world.
    float WorldRotationZ() const;
    Vec2 LossyScale() const;

    // Own space (relative to the pivot) to world pixels.
    Affine2 LocalToWorld() const;
    Vec2 WorldToLocal(Vec2 iWorld) const;
    Vec2 LocalToWorldPoint(Vec2 iLocal) const { return LocalToWorld().Apply(iLocal); }
    // The rectangle's corners in world pixels.
    Quad WorldCorners() const;
    bool ContainsWorldPoint(Vec2 iWorld) const;

private:
    const Rect* ParentRect() const;
    // The point the anchored position is measured from, in the parent's pivot space.
    Vec2 AnchorReference() const;
    Affine2 LocalToParent() const;

    GameObject* owner_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    float localZ_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    float rotationZ_ = 0.0f;
};

}  // namespace Platform
