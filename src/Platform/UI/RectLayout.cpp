#include "Platform/UI/RectLayout.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"

namespace Platform::RectLayout {

namespace {

// A grid resizing a child that has its own layout re-runs the child's subtree; this bounds how
// deep such chains may go.
constexpr int kMaxDepth = 256;

void Pass(GameObject& iNode, int iDepth) {
    if (!iNode.ActiveSelf() || iNode.IsDestroyed() || iDepth > kMaxDepth) return;
    if (Canvas* canvas = iNode.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
        canvas->RefreshRootRect();
    }
    for (GameObject* child : iNode.Children()) Pass(*child, iDepth + 1);
    for (ContentSizeFitter* fitter : iNode.GetComponents<ContentSizeFitter>()) {
        if (fitter->Enabled()) fitter->Fit();
    }
    for (LayoutGroup* group : iNode.GetComponents<LayoutGroup>()) {
        if (!group->Enabled()) continue;
        const auto children = group->LayoutChildren();
        std::vector<Vec2> before;
        before.reserve(children.size());
        for (GameObject* c : children) before.push_back(c->GetRect().Size());
        group->ArrangeChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            if (!(children[i]->GetRect().Size() == before[i])) Pass(*children[i], iDepth + 1);
        }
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
    for (GameObject* root : SceneManager::Current().Roots()) Pass(*root, 0);
}

float PreferredWidth(const GameObject& iObject) {
    return LargestPreferred(iObject, [](const ILayoutElement& e) { return e.PreferredWidth(); });
}

float PreferredHeight(const GameObject& iObject) {
    return LargestPreferred(iObject, [](const ILayoutElement& e) { return e.PreferredHeight(); });
}

}  // namespace Platform::RectLayout
