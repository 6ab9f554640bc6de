#pragma once
// The base of scene objects and components, and Ref<T>: a reference that reads empty once its
// target has been destroyed. Every reference a component keeps to another object is a Ref.
#include <memory>

namespace Engine {

class Object {
public:
    Object() : _alive(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_alive = nullptr; }

    // Marks the object as gone for every Ref before its memory is released.
    void MarkDestroyed() { *_alive = nullptr; }
    bool IsDestroyed() const { return *_alive == nullptr; }

private:
    template <class T> friend class Ref;
    std::shared_ptr<Object*> _alive;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target) _alive = static_cast<const Object*>(target)->_alive;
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
