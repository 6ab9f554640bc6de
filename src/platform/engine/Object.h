#pragma once
// The base of scene objects and components, and Ref<T>: a reference that reads empty once its
// target has been destroyed. Every reference a component keeps to another object is a Ref.
#include <memory>

namespace Engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDestroyed(); }

    // Marks the object as gone for every Ref before its memory is released.
    void MarkDestroyed() {
        _destroyed = true;
        if (_alive) *_alive = nullptr;
    }
    bool IsDestroyed() const { return _destroyed; }

private:
    template <class T> friend class Ref;
    // Made with the first Ref: most objects of a city are never referred to, and building one
    // then costs no allocation for it.
    const std::shared_ptr<Object*>& Alive() const {
        if (!_alive) _alive = std::make_shared<Object*>(_destroyed ? nullptr : const_cast<Object*>(this));
        return _alive;
    }
    mutable std::shared_ptr<Object*> _alive;
    bool _destroyed = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target) _alive = static_cast<const Object*>(target)->Alive();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _alive && *_alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::shared_ptr<Object*> _alive;
    T* _ptr = nullptr;
};

}  // namespace Engine
