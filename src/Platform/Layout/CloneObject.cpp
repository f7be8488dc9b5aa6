// Instantiate of a live object: the copy is made inside one build scope, so its components wake
// only once every field of every copied component is in place.

#include "Platform/Core/Errors.h"
#include "Platform/Core/Templates.h"
#include "Platform/Layout/ComponentTypes.h"

namespace Platform {

namespace {

// Copies an object tree in two passes. CopyTree creates the objects and adds a component for each
// original one, noting the pairs in the clone map and in a flat list. Instantiate then walks that
// list and copies the fields. Because of the split, a reference to something later in the tree
// already finds its copy in the map.
struct CopiedComponent {
    const Component* original;
    Component* copy;
    const Layout::ComponentType* type;
};

GameObject* CopyTree(const GameObject& iOriginal, GameObject* iParent, Layout::CloneMap& ioMap,
                     std::vector<CopiedComponent>& ioComponents, GameObject*& ioRoot) {
    GameObject* copy = GameObject::Create(iOriginal.Name(), iParent);
    // Only the outermost call finds this null. It is set before the throw below can happen, as the
    // caller gets no return value then and needs the root to destroy.
    if (ioRoot == nullptr) ioRoot = copy;
    copy->SetActive(iOriginal.ActiveSelf());
    copy->GetRect().CopyFrom(iOriginal.GetRect());
    ioMap.Add(&iOriginal, copy);
    for (const auto& component : iOriginal.Components()) {
        const Layout::ComponentType* type = Layout::FindType(typeid(*component));
        if (type == nullptr) {
            throw PlatformError("Instantiate('" + iOriginal.Name() + "'): its " +
                                Layout::Detail::Demangled(typeid(*component)) +
                                " component is not a registered component type and cannot be copied");
        }
        Component* added = type->add(*copy);
        ioMap.Add(component.get(), added);
        ioComponents.push_back({component.get(), added, type});
    }
    for (int i = 0; i < iOriginal.ChildCount(); ++i) {
        const GameObject* child = iOriginal.GetChild(i);
        if (!child->IsDestroyed()) CopyTree(*child, copy, ioMap, ioComponents, ioRoot);
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* iOriginal, GameObject* iParent) {
    if (iOriginal == nullptr || iOriginal->IsDestroyed()) return nullptr;
    // The inner call cannot come back here: the original's parent is neither the original nor
    // below it.
    if (iParent != nullptr && (iParent == iOriginal || iParent->IsChildOf(iOriginal))) {
        // Copying into itself would copy the copy as it grows: copy first, then move it there.
        GameObject* copy = Instantiate(iOriginal, iOriginal->Parent());
        if (copy != nullptr) copy->SetParent(iParent, false);
        return copy;
    }
    BuildScope scope;
    Layout::CloneMap map;
    std::vector<CopiedComponent> components;
    GameObject* root = nullptr;
    try {
        CopyTree(*iOriginal, iParent, map, components, root);
        for (const CopiedComponent& c : components) {
            for (const Layout::Field& field : c.type->fields) field.copy(*c.original, *c.copy, map);
            if (c.type->copyWhole) c.type->copyWhole(*c.original, *c.copy, map);
            // The enabled state is copied here for every type, apart from its declared fields.
            c.copy->SetEnabled(c.original->Enabled());
        }
    } catch (...) {
        // The build scope is still open, so the half-filled copy goes before its components wake.
        Destroy(root);
        throw;
    }
    return root;
}

}  // namespace Platform
