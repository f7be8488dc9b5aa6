#pragma once

// What the per-frame passes (layout, draw list) need to know of a component, worked out once
// per component class: a failed dynamic_cast compares type names, and the passes ask every
// component of every object each frame.

#include <cstdint>

namespace Platform {

class Component;

namespace ComponentKind {

enum : uint32_t {
    kGraphic = 1u << 0,
    kCanvas = 1u << 1,
    kCanvasGroup = 1u << 2,
    kRectMask = 1u << 3,
    kScrollView = 1u << 4,
    kContentSizeFitter = 1u << 5,
    kLayoutGroup = 1u << 6,
};

// The kinds above that the component's class is (or derives from).
uint32_t Of(const Component& iComponent);

}  // namespace ComponentKind

}  // namespace Platform
