#pragma once

// The component types that layout files name, and the fields each one declares.
//
// A type is registered once under the name the files use (`RegisterComponentType<T>("Name")`). Its
// fields come from a static function of the class,
//
//     static void Fields(Platform::Layout::FieldList<ConfirmBoxCtrler>& f) {
//         f.Bind("Info", &ConfirmBoxCtrler::Info)            // Handle<Text>: a path in the file
//          .Bind("BtnConfirm", &ConfirmBoxCtrler::BtnConfirm)
//          .Method("OnClickConfirm", &ConfirmBoxCtrler::OnClickConfirm);
//     }
//
// or, for framework components, from getter and setter pairs (`Property`). The C++ type of a field
// decides what a file may bind to it:
//   bool, int, float, std::string, Color ("#RRGGBB[AA]"), Vec2 ([x, y]), Vec3   a value
//   Handle<GameObject>, GameObject*                     an object path, relative to the holder
//   Handle<C>, C* (C a component)                       an object path; the object must have a C
//   TemplateRef                                         an object path, or {template: resource path}
//   SpritePtr, AudioClipPtr, SkeletonDataPtr, VideoClipPtr, FontPtr   a resource path that exists
//   std::vector<X>                                      a list of X
// Object paths are child names joined by '/', "." (the holder itself) and ".." (its parent); a
// leading '/' starts at the file's top level (its root's name first). A field the file leaves out
// keeps the value the constructor gave it.
//
// Copying an object (Instantiate) copies exactly these fields, so a type's fields are also what
// survives a copy; references to objects inside the copied tree are re-pointed to the copy.

#include <yaml-cpp/yaml.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/LayoutError.h"
#include "Platform/Layout/YamlRead.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

// A template to copy: an object (a scene-held template) or a template resource path.
struct TemplateRef {
    Handle<GameObject> object;
    std::string path;
    explicit operator bool() const { return static_cast<bool>(object) || !path.empty(); }
};

// nullptr for an empty reference or a destroyed object.
GameObject* Instantiate(const TemplateRef& iTemplate, GameObject* iParent = nullptr);

namespace Layout {

// What a field's reader can ask of the file being loaded.
class BindContext {
public:
    virtual ~BindContext() = default;
    // The object whose component is being read.
    virtual GameObject& Holder() const = 0;
    // Runs iBind once the whole file is built (references are resolved then).
    virtual void Defer(std::function<void()> iBind) = 0;
    // The object a path names, relative to iFrom; throws NodeError at the path node.
    virtual GameObject& Resolve(GameObject& iFrom, const YAML::Node& iPath) = 0;
    // Throws NodeError unless the path names a template (a file or a registered one).
    virtual void CheckTemplate(const YAML::Node& iPath) = 0;
    // Remembers a resource the file names.
    virtual void NoteResource(Resources::Kind iKind, const std::string& iPath) = 0;
};

// Originals to copies while an object tree is copied.
class CloneMap {
public:
    void Add(const GameObject* iOriginal, GameObject* iCopy) { objects_[iOriginal] = iCopy; }
    void Add(const Component* iOriginal, Component* iCopy) { components_[iOriginal] = iCopy; }
    // The copy of an object inside the copied tree; anything else maps to itself.
    GameObject* Map(GameObject* iObject) const;
    Component* Map(Component* iComponent) const;
    template <class C>
    C* MapAs(C* iComponent) const {
        if (iComponent == nullptr) return nullptr;
        return dynamic_cast<C*>(Map(static_cast<Component*>(iComponent)));
    }

private:
    std::map<const GameObject*, GameObject*> objects_;
    std::map<const Component*, Component*> components_;
};

struct Field {
    std::string name;
    std::string kind;  // what the file gives, for error messages
    std::function<void(Component&, const YAML::Node&, BindContext&)> load;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> add;
    std::vector<Field> fields;
    // A type that reads its whole map itself (its own keys, its own checks) instead of by field.
    std::function<void(Component&, const YAML::Node&, BindContext&)> loadWhole;
    std::function<void(const Component&, Component&, const CloneMap&)> copyWhole;
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;

    const Field* FindField(std::string_view iName) const;
    std::string FieldNames() const;
};

// The registered type of that name, or of that exact class; nullptr when none.
const ComponentType* FindType(std::string_view iName);
const ComponentType* FindType(const std::type_info& iType);
std::vector<std::string> TypeNames();
void Register(ComponentType iType);

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsResourcePtr : std::false_type {};
template <class R>
struct IsResourcePtr<std::shared_ptr<const R>> : std::true_type {
    using Resource = R;
};

// What a reference field points at: the object itself or one of its components.
template <class T>
constexpr bool kIsReference =
    IsHandle<T>::value || (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>);

template <class T>
struct RefTarget {
    using Type = std::remove_pointer_t<T>;
};
template <class T>
struct RefTarget<Handle<T>> {
    using Type = T;
};

std::string Demangled(const std::type_info& iType);

template <class M>
M FromObject(GameObject& iObject, const YAML::Node& iPath) {
    using Target = typename RefTarget<M>::Type;
    if constexpr (std::is_same_v<Target, GameObject>) {
        return M(&iObject);
    } else {
        Target* found = iObject.GetComponent<Target>();
        if (found == nullptr) {
            throw NodeError(iPath, "'" + iPath.Scalar() + "' (object '" + iObject.Name() + "') has no " +
                                       Demangled(typeid(Target)) + " component");
        }
        return M(found);
    }
}

template <class M>
M RemapRef(const M& iValue, const CloneMap& iMap) {
    using Target = typename RefTarget<M>::Type;
    Target* raw = nullptr;
    if constexpr (IsHandle<M>::value) {
        raw = iValue.Get();
    } else {
        raw = iValue;
    }
    if constexpr (std::is_same_v<Target, GameObject>) {
        return M(iMap.Map(raw));
    } else {
        return M(iMap.MapAs<Target>(raw));
    }
}

template <class M>
M ReadValue(const YAML::Node& iNode, BindContext& ioContext) {
    if constexpr (std::is_same_v<M, bool>) {
        return ReadBool(iNode);
    } else if constexpr (std::is_same_v<M, int>) {
        return ReadInt(iNode);
    } else if constexpr (std::is_same_v<M, float>) {
        return ReadFloat(iNode);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return ReadString(iNode);
    } else if constexpr (std::is_same_v<M, Color>) {
        return ReadColor(iNode);
    } else if constexpr (std::is_same_v<M, Vec2>) {
        return ReadVec2(iNode);
    } else if constexpr (std::is_same_v<M, Vec3>) {
        return ReadVec3(iNode);
    } else if constexpr (IsResourcePtr<M>::value) {
        using R = typename IsResourcePtr<M>::Resource;
        const std::string path = ReadString(iNode);
        if (path.empty()) return nullptr;
        if (!Resources::IsSafePath(path)) throw NodeError(iNode, "'" + path + "' is not a resource path");
        M loaded = Resources::Load<R>(path);
        if (!loaded) {
            throw NodeError(iNode, std::string("no ") + Resources::KindName(R::kResourceKind) + " at '" + path + "'");
        }
        ioContext.NoteResource(R::kResourceKind, path);
        return loaded;
    } else {
        static_assert(sizeof(M) == 0, "this field type cannot be read from a layout file");
    }
}

template <class M>
const char* KindOf() {
    if constexpr (kIsReference<M>) {
        return "an object path";
    } else if constexpr (std::is_same_v<M, TemplateRef>) {
        return "an object path or {template: path}";
    } else if constexpr (IsVector<M>::value) {
        return "a list";
    } else if constexpr (std::is_same_v<M, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, float>) {
        return "a number";
    } else if constexpr (std::is_same_v<M, Color>) {
        return "a colour";
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3>) {
        return "a vector";
    } else {
        return "a text or a resource path";
    }
}

// Reads a field's value; the setter runs now for values and once the file is built for references.
template <class M>
void LoadValue(const YAML::Node& iNode, BindContext& ioContext, std::function<void(M)> iSet) {
    if constexpr (kIsReference<M>) {
        GameObject* holder = &ioContext.Holder();
        const std::string path = ReadString(iNode);
        if (path.empty()) return;  // stays unbound
        ioContext.Defer([&ioContext, holder, iNode, iSet] { iSet(FromObject<M>(ioContext.Resolve(*holder, iNode), iNode)); });
    } else if constexpr (std::is_same_v<M, TemplateRef>) {
        if (iNode.IsMap()) {
            CheckKeys(iNode, {"template"});
            const YAML::Node path = Entry(iNode, "template");
            ioContext.CheckTemplate(path);
            TemplateRef ref;
            ref.path = ReadString(path);
            iSet(std::move(ref));
        } else {
            GameObject* holder = &ioContext.Holder();
            if (ReadString(iNode).empty()) return;
            ioContext.Defer([&ioContext, holder, iNode, iSet] {
                TemplateRef ref;
                ref.object = &ioContext.Resolve(*holder, iNode);
                iSet(std::move(ref));
            });
        }
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        const std::vector<YAML::Node> items = ReadList(iNode);
        if constexpr (kIsReference<E> || std::is_same_v<E, TemplateRef> || IsVector<E>::value) {
            // Each element binds when it can; the list is set once all of them are there.
            auto collected = std::make_shared<M>(items.size());
            auto remaining = std::make_shared<size_t>(items.size());
            if (items.empty()) iSet(M{});
            for (size_t i = 0; i < items.size(); ++i) {
                LoadValue<E>(items[i], ioContext, [collected, remaining, i, iSet](E iElement) {
                    (*collected)[i] = std::move(iElement);
                    if (--*remaining == 0) iSet(*collected);
                });
            }
        } else {
            M out;
            out.reserve(items.size());
            for (const YAML::Node& item : items) out.push_back(ReadValue<E>(item, ioContext));
            iSet(std::move(out));
        }
    } else {
        iSet(ReadValue<M>(iNode, ioContext));
    }
}

template <class M>
M CopyValue(const M& iValue, const CloneMap& iMap) {
    if constexpr (kIsReference<M>) {
        return RemapRef(iValue, iMap);
    } else if constexpr (std::is_same_v<M, TemplateRef>) {
        TemplateRef out = iValue;
        out.object = iMap.Map(iValue.object.Get());
        return out;
    } else if constexpr (IsVector<M>::value) {
        M out;
        out.reserve(iValue.size());
        for (const auto& element : iValue) out.push_back(CopyValue(element, iMap));
        return out;
    } else {
        return iValue;
    }
}

}  // namespace Detail

template <class T>
class FieldList {
public:
    explicit FieldList(ComponentType& ioType) : type_(&ioType) {}

    // A public data member (of T or of a base of T).
    template <class M, class B>
    FieldList& Bind(std::string iName, M B::*iMember) {
        static_assert(std::is_base_of_v<B, T>, "Bind: the member must belong to the type or a base");
        return Accessor<M>(
            std::move(iName), [iMember](const T& iSelf) -> M { return iSelf.*iMember; },
            [iMember](T& iSelf, M iValue) { iSelf.*iMember = std::move(iValue); });
    }

    // A getter and a setter (member functions of T or a base; the setter may take the value by
    // value or by const reference).
    template <class G, class S>
    FieldList& Property(std::string iName, G iGet, S iSet) {
        using M = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        return Accessor<M>(
            std::move(iName), [iGet](const T& iSelf) -> M { return std::invoke(iGet, iSelf); },
            [iSet](T& iSelf, M iValue) { std::invoke(iSet, iSelf, std::move(iValue)); });
    }

    template <class M>
    FieldList& Accessor(std::string iName, std::function<M(const T&)> iGet, std::function<void(T&, M)> iSet) {
        Field field;
        field.name = std::move(iName);
        field.kind = Detail::KindOf<M>();
        field.load = [iSet](Component& ioSelf, const YAML::Node& iNode, BindContext& ioContext) {
            T& self = dynamic_cast<T&>(ioSelf);
            Handle<Component> alive(&ioSelf);
            Detail::LoadValue<M>(iNode, ioContext, [iSet, &self, alive](M iValue) {
                if (alive) iSet(self, std::move(iValue));
            });
        };
        field.copy = [iGet, iSet](const Component& iSource, Component& ioCopy, const CloneMap& iMap) {
            iSet(dynamic_cast<T&>(ioCopy), Detail::CopyValue<M>(iGet(dynamic_cast<const T&>(iSource)), iMap));
        };
        type_->fields.push_back(std::move(field));
        return *this;
    }

    // An enumeration written as one of the names.
    template <class E, class G, class S>
    FieldList& Choice(std::string iName, G iGet, S iSet, const std::vector<std::pair<std::string_view, E>>& iNames) {
        std::vector<std::pair<std::string, E>> names;
        for (const auto& [name, value] : iNames) names.emplace_back(std::string(name), value);
        Field field;
        field.name = std::move(iName);
        field.kind = "a name";
        field.load = [iSet, names](Component& ioSelf, const YAML::Node& iNode, BindContext&) {
            const std::string text = ReadString(iNode);
            std::string list;
            for (const auto& [name, value] : names) {
                if (name == text) {
                    std::invoke(iSet, dynamic_cast<T&>(ioSelf), value);
                    return;
                }
                list += (list.empty() ? "" : ", ") + name;
            }
            throw NodeError(iNode, "unknown value '" + text + "' (expected one of: " + list + ")");
        };
        field.copy = [iGet, iSet](const Component& iSource, Component& ioCopy, const CloneMap&) {
            std::invoke(iSet, dynamic_cast<T&>(ioCopy), std::invoke(iGet, dynamic_cast<const T&>(iSource)));
        };
        type_->fields.push_back(std::move(field));
        return *this;
    }

    // A field read and copied by hand (structured values such as an animator's states).
    FieldList& Custom(std::string iName, std::string iKind,
                      std::function<void(T&, const YAML::Node&, BindContext&)> iLoad,
                      std::function<void(const T&, T&, const CloneMap&)> iCopy) {
        Field field;
        field.name = std::move(iName);
        field.kind = std::move(iKind);
        field.load = [iLoad](Component& ioSelf, const YAML::Node& iNode, BindContext& ioContext) {
            iLoad(dynamic_cast<T&>(ioSelf), iNode, ioContext);
        };
        field.copy = [iCopy](const Component& iSource, Component& ioCopy, const CloneMap& iMap) {
            iCopy(dynamic_cast<const T&>(iSource), dynamic_cast<T&>(ioCopy), iMap);
        };
        type_->fields.push_back(std::move(field));
        return *this;
    }

    // The whole map of the component read and copied by hand (structured components such as
    // animators).
    FieldList& Whole(std::function<void(T&, const YAML::Node&, BindContext&)> iLoad,
                     std::function<void(const T&, T&, const CloneMap&)> iCopy) {
        type_->loadWhole = [iLoad](Component& ioSelf, const YAML::Node& iNode, BindContext& ioContext) {
            iLoad(dynamic_cast<T&>(ioSelf), iNode, ioContext);
        };
        type_->copyWhole = [iCopy](const Component& iSource, Component& ioCopy, const CloneMap& iMap) {
            iCopy(dynamic_cast<const T&>(iSource), dynamic_cast<T&>(ioCopy), iMap);
        };
        return *this;
    }

    // A method that buttons, animation events and Invoke can call by name.
    template <class B>
    FieldList& Method(std::string iName, void (B::*iMethod)()) {
        static_assert(std::is_base_of_v<B, T>, "Method: the method must belong to the type or a base");
        type_->methods[std::move(iName)] = [iMethod](Component& ioSelf) { (dynamic_cast<T&>(ioSelf).*iMethod)(); };
        return *this;
    }

private:
    ComponentType* type_;
};

template <class T>
concept HasFieldList = requires(FieldList<T>& f) { T::Fields(f); };

// Registers T under iName (replacing an earlier registration of the name) with the fields that
// iDeclare adds; a class of our own declares them in its static Fields function instead.
template <class T, class Declare>
void RegisterComponentType(std::string iName, Declare&& iDeclare) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponentType<T> needs a component");
    ComponentType type;
    type.name = std::move(iName);
    type.type = typeid(T);
    type.add = [](GameObject& ioObject) -> Component* { return ioObject.AddComponent<T>(); };
    FieldList<T> fields(type);
    iDeclare(fields);
    Register(std::move(type));
}

template <class T>
void RegisterComponentType(std::string iName) {
    RegisterComponentType<T>(std::move(iName), [](FieldList<T>& ioFields) {
        if constexpr (HasFieldList<T>) T::Fields(ioFields);
    });
}

}  // namespace Layout
}  // namespace Platform
