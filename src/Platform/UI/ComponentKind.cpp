/*
 * Answers which UI kinds a component belongs to as a set of bits. Of finds the component's class
 * and looks in a small table, then in a full map, and runs Classify only for a class it has not
 * met.
 */
#include "Platform/UI/ComponentKind.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "Platform/Core/Component.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollView.h"

namespace Platform::ComponentKind {

namespace {

// The casts also match derived classes, so a component gets the bits of its bases and can carry
// several; 0 means none of these kinds.
uint32_t Classify(const Component& iComponent) {
    const Component* c = &iComponent;
    uint32_t kind = 0;
    if (dynamic_cast<const Graphic*>(c) != nullptr) kind |= kGraphic;
    if (dynamic_cast<const Canvas*>(c) != nullptr) kind |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c) != nullptr) kind |= kCanvasGroup;
    if (dynamic_cast<const RectMask*>(c) != nullptr) kind |= kRectMask;
    if (dynamic_cast<const ScrollView*>(c) != nullptr) kind |= kScrollView;
    if (dynamic_cast<const ContentSizeFitter*>(c) != nullptr) kind |= kContentSizeFitter;
    if (dynamic_cast<const LayoutGroup*>(c) != nullptr) kind |= kLayoutGroup;
    return kind;
}

}  // namespace

uint32_t Of(const Component& iComponent) {
    // Keyed by the class's type_info object; the passes run on the main thread only. A small
    // table indexed by the object's address answers the passes' calls without hashing.
    struct Entry {
        const std::type_info* type = nullptr;
        uint32_t kind = 0;
    };
    // Both tables are static and unlocked, so calls must stay on one thread.
    static Entry recent[64];
    static std::unordered_map<const std::type_info*, uint32_t> known;
    const std::type_info* type = &typeid(iComponent);
    // Alignment leaves the lowest address bits nearly constant, so they are dropped: 0x1230 gives
    // 0x123, or 291, and slot 35.
    Entry& entry = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % 64];
    // The full pointer is compared because classes can share a slot; the later one overwrites it,
    // and the map still knows the other.
    if (entry.type == type) return entry.kind;
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, Classify(iComponent)).first;
    entry = {type, it->second};
    return entry.kind;
}

}  // namespace Platform::ComponentKind
