#include "Platform/UI/RectLayout.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ComponentKind.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"

namespace Platform::RectLayout {

namespace {

// A grid resizing a child that has its own layout re-runs the child's subtree; this bounds how
// deep such chains may go.
constexpr int kMaxDepth = 256;

// Sizes of children before their group arranged them, for every group being arranged now (a
// stack: each group uses the part above what its callers hold and gives it back).
std::vector<Vec2>& SizesBefore() {
    static std::vector<Vec2> sizes;
    return sizes;
}

void Pass(GameObject& iNode, int iDepth) {
    if (!iNode.ActiveSelf() || iNode.IsDestroyed() || iDepth > kMaxDepth) return;
    // The kinds are Component's own subclasses (Component their first base): static casts.
    for (const auto& component : iNode.Components()) {
        // The first canvas of the object, as GetComponent finds it.
        if ((ComponentKind::Of(*component) & ComponentKind::kCanvas) != 0) {
            auto* canvas = static_cast<Canvas*>(component.get());
            if (canvas->Enabled()) canvas->RefreshRootRect();
            break;
        }
    }
    for (int i = 0; i < iNode.ChildCount(); ++i) Pass(*iNode.GetChild(i), iDepth + 1);
    // After the children: their layout may have given this object a component.
    uint32_t kinds = 0;
    for (const auto& component : iNode.Components()) kinds |= ComponentKind::Of(*component);
    if ((kinds & ComponentKind::kContentSizeFitter) != 0) {
        for (const auto& component : iNode.Components()) {
            if ((ComponentKind::Of(*component) & ComponentKind::kContentSizeFitter) == 0) continue;
            auto* fitter = static_cast<ContentSizeFitter*>(component.get());
            if (fitter->Enabled()) fitter->Fit();
        }
    }
    if ((kinds & ComponentKind::kLayoutGroup) == 0) return;
    for (const auto& component : iNode.Components()) {
        if ((ComponentKind::Of(*component) & ComponentKind::kLayoutGroup) == 0) continue;
        auto* group = static_cast<LayoutGroup*>(component.get());
        if (!group->Enabled()) continue;
        std::vector<Vec2>& sizes = SizesBefore();
        const size_t mark = sizes.size();
        for (int i = 0; i < iNode.ChildCount(); ++i) sizes.push_back(iNode.GetChild(i)->GetRect().Size());
        group->ArrangeChildren();
        // A child whose size the group changed lays out its own subtree again.
        for (int i = 0; i < iNode.ChildCount() && mark + static_cast<size_t>(i) < sizes.size(); ++i) {
            GameObject& child = *iNode.GetChild(i);
            if (!(child.GetRect().Size() == sizes[mark + static_cast<size_t>(i)])) Pass(child, iDepth + 1);
        }
        sizes.resize(mark);
    }
}

template <class Get>
float LargestPreferred(const GameObject& iObject, Get iGet) {
    float best = 0.0f;
    for (const auto& component : iObject.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* element = dynamic_cast<const ILayoutElement*>(component.get())) {
            best = std::max(best, iGet(*element));
        }
    }
    return best;
}

}  // namespace

void Rebuild(GameObject& iRoot) { Pass(iRoot, 0); }

void RebuildScene() {
    const Scene& scene = SceneManager::Current();
    for (int i = 0; i < scene.RootCount(); ++i) Pass(*scene.GetRoot(i), 0);
}

float PreferredWidth(const GameObject& iObject) {
    return LargestPreferred(iObject, [](const ILayoutElement& e) { return e.PreferredWidth(); });
}

float PreferredHeight(const GameObject& iObject) {
    return LargestPreferred(iObject, [](const ILayoutElement& e) { return e.PreferredHeight(); });
}

}  // namespace Platform::RectLayout
