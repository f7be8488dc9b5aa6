/*
 * Keeps the one registry of component types and answers lookups by name or by C++ class. Lookups
 * and registrations go through R(), which adds the built-in types on first use. A lookup by class
 * takes two steps, from class to name and from name to description, so Register has to keep both
 * maps in agreement.
 */
#include "Platform/Layout/ComponentTypes.h"

#include <cxxabi.h>

#include <cstdlib>

#include "Platform/Core/Templates.h"

namespace Platform {

GameObject* Instantiate(const TemplateRef& iTemplate, GameObject* iParent) {
    // The object is tried first; the path counts only when there is none.
    if (GameObject* object = iTemplate.object.Get()) return Instantiate(static_cast<const GameObject*>(object), iParent);
    if (!iTemplate.path.empty()) return Instantiate(std::string_view(iTemplate.path), iParent);
    return nullptr;
}

namespace Layout {

void RegisterBuiltinTypes();  // BuiltinTypes.cpp

namespace {

struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, std::string> nameOf;
};

std::function<void()> LookupDeclared(Component& ioComponent, std::string_view iName) {
    const ComponentType* type = FindType(typeid(ioComponent));
    if (type == nullptr) return {};
    const auto it = type->methods.find(iName);
    if (it == type->methods.end()) return {};
    Component* self = &ioComponent;
    auto method = it->second;
    // The method is held by value but the component by raw pointer, so the result may be called
    // only while the component lives.
    return [self, method] { method(*self); };
}

Registry& R() {
    static Registry registry;
    static bool builtins = false;
    if (!builtins) {
        // Set before the calls below because Register itself calls R(): with the flag still false,
        // a registration made from there would recurse without end.
        builtins = true;
        Platform::Detail::SetDeclaredMethodLookup(&LookupDeclared);
        RegisterBuiltinTypes();
    }
    return registry;
}

}  // namespace

GameObject* CloneMap::Map(GameObject* iObject) const {
    const auto it = objects_.find(iObject);
    return it == objects_.end() ? iObject : it->second;
}

Component* CloneMap::Map(Component* iComponent) const {
    const auto it = components_.find(iComponent);
    return it == components_.end() ? iComponent : it->second;
}

const Field* ComponentType::FindField(std::string_view iName) const {
    for (const Field& field : fields) {
        if (field.name == iName) return &field;
    }
    return nullptr;
}

std::string ComponentType::FieldNames() const {
    std::string out;
    for (const Field& field : fields) {
        if (!out.empty()) out += ", ";
        out += field.name;
    }
    return out.empty() ? std::string("none") : out;
}

const ComponentType* FindType(std::string_view iName) {
    Registry& r = R();
    const auto it = r.byName.find(iName);
    // Points into the map, so it stays valid while other names are added, until Register erases
    // this name.
    return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* FindType(const std::type_info& iType) {
    Registry& r = R();
    const auto it = r.nameOf.find(std::type_index(iType));
    return it == r.nameOf.end() ? nullptr : FindType(it->second);
}

std::vector<std::string> TypeNames() {
    std::vector<std::string> out;
    for (const auto& [name, type] : R().byName) out.push_back(name);
    return out;
}

void Register(ComponentType iType) {
    Registry& r = R();
    const auto old = r.nameOf.find(iType.type);
    // A class registered as "A" and then as "B" loses its "A" entry. This must come before the
    // next line, which overwrites the old name.
    if (old != r.nameOf.end() && old->second != iType.name) r.byName.erase(old->second);
    r.nameOf[iType.type] = iType.name;
    // A separate copy for the key, so that moving it leaves the name inside the stored type
    // intact.
    std::string name = iType.name;
    r.byName.insert_or_assign(std::move(name), std::move(iType));
}

namespace Detail {

std::string Demangled(const std::type_info& iType) {
    int status = 0;
    char* raw = abi::__cxa_demangle(iType.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && raw != nullptr ? raw : iType.name();
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // null too.
    std::free(raw);
    const auto colon = out.rfind("::");
    // Keeps what follows the last "::", so "Platform::Text" gives "Text".
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace Detail

}  // namespace Layout
}  // namespace Platform
