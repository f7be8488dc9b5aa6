#pragma once

// Weak references to scene objects and components.
//
// A GameObject or Component is marked dead the moment it is destroyed (its memory lives on to
// the end of the frame). Code that keeps a reference to another object across frames holds a
// Handle<T>; the handle reads as null as soon as its target is destroyed, so "is it still
// there?" is `if (handle)` and never a dangling pointer.

#include <memory>
#include <type_traits>

namespace Platform {

// Base of everything a Handle can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // False from the moment the object is destroyed.
    bool IsAlive() const { return life_ != nullptr; }

protected:
    // Called once by the framework when the object is destroyed: every handle goes null.
    void MarkDead() { life_.reset(); }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* iTarget) : target_(iTarget) {
        static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs T derived from Platform::Object");
        if (iTarget != nullptr) {
            life_ = static_cast<const Object*>(iTarget)->life_;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& iOther) : target_(iOther.target_), life_(iOther.life_) {}

    // Null once the target is destroyed.
    T* Get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    // Compares what the handles read now: two handles to destroyed objects are equal (both null).
    template <class U>
    bool operator==(const Handle<U>& iOther) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(iOther.Get());
    }
    bool operator==(const T* iOther) const { return Get() == iOther; }

private:
    template <class U>
    friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace Platform
