#pragma once

// The nine points of a box that texts align to and layout groups place their children at.

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How far along an axis the point lies: 0 at the left (iAxis 0) or top (iAxis 1) edge, 0.5 in
// the middle, 1 at the right or bottom edge.
constexpr float AnchorFraction(TextAnchor iAnchor, int iAxis) {
    const int index = static_cast<int>(iAnchor);
    return static_cast<float>(iAxis == 0 ? index % 3 : index / 3) * 0.5f;
}

}  // namespace Platform
