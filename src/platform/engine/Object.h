#pragma once
// The base of scene objects and components, and Ref<T>: a reference that reads empty once its
// target has been destroyed. Every reference a component keeps to another object is a Ref.
// Objects and their Refs live on the game's thread: the count of a liveness block is a plain one.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        MarkDestroyed();
        if (_alive) Liveness::Drop(_alive);
    }

    // Marks the object as gone for every Ref before its memory is released.
    void MarkDestroyed() {
        _destroyed = true;
        if (_alive) _alive->target = nullptr;
    }
    bool IsDestroyed() const { return _destroyed; }

private:
    template <class T> friend class Ref;
    // What the object's Refs read: its address until it is destroyed. Held by the object and by
    // each Ref, freed with the last of them.
    struct Liveness {
        const Object* target;
        std::size_t holders;
        static void Drop(Liveness* l) {
            if (--l->holders == 0) delete l;
        }
    };
    // Made with the first Ref: most objects of a city are never referred to, and building one
    // then costs no allocation for it.
    Liveness* Alive() const {
        if (!_alive) _alive = new Liveness{_destroyed ? nullptr : this, 1};
        return _alive;
    }
    mutable Liveness* _alive = nullptr;
    bool _destroyed = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (!target) return;
        _alive = static_cast<const Object*>(target)->Alive();
        ++_alive->holders;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& o) : _alive(o._alive), _ptr(o._ptr) {
        if (_alive) ++_alive->holders;
    }
    Ref(Ref&& o) noexcept : _alive(std::exchange(o._alive, nullptr)), _ptr(std::exchange(o._ptr, nullptr)) {}
    Ref& operator=(Ref o) noexcept {
        std::swap(_alive, o._alive);
        std::swap(_ptr, o._ptr);
        return *this;
    }
    ~Ref() {
        if (_alive) Object::Liveness::Drop(_alive);
    }

    T* Get() const { return _alive && _alive->target ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    Object::Liveness* _alive = nullptr;
    T* _ptr = nullptr;
};

}  // namespace Engine
