#pragma once
// Delegate<R(A...)>: a comparable callback. Two delegates bound to the same object and member
// function compare equal, so a handler can be unsubscribed with a delegate made anew.
// Multicast<R(A...)>: an immutable list of delegates handled as a value (read, combine, remove).
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class Signature> class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Stub = R (*)(const void*, A...);

    Delegate() = default;

    // obj->*Method.
    template <auto Method, class T>
    static Delegate Bind(T* obj) {
        Delegate d;
        d._instance = obj;
        d._stub = [](const void* p, A... a) -> R {
            return (static_cast<T*>(const_cast<void*>(p))->*Method)(std::forward<A>(a)...);
        };
        return d;
    }

    // A free function.
    template <auto Function>
    static Delegate Bind() {
        Delegate d;
        d._stub = [](const void*, A... a) -> R { return Function(std::forward<A>(a)...); };
        return d;
    }

    // A callable kept by the delegate; equal only to copies of this delegate.
    template <class F>
    static Delegate From(F f) {
        Delegate d;
        auto held = std::make_shared<F>(std::move(f));
        d._instance = held.get();
        d._held = std::move(held);
        d._stub = [](const void* p, A... a) -> R {
            return (*static_cast<F*>(const_cast<void*>(p)))(std::forward<A>(a)...);
        };
        return d;
    }

    R operator()(A... a) const { return _stub(_instance, std::forward<A>(a)...); }
    explicit operator bool() const { return _stub != nullptr; }
    bool operator==(const Delegate& o) const { return _instance == o._instance && _stub == o._stub; }
    // The object the delegate is bound to (null for free functions).
    const void* Instance() const { return _held ? nullptr : _instance; }

private:
    const void* _instance = nullptr;
    Stub _stub = nullptr;
    std::shared_ptr<void> _held;
};

template <class Signature> class Multicast;

template <class R, class... A>
class Multicast<R(A...)> {
public:
    using Handler = Delegate<R(A...)>;
    using List = std::vector<Handler>;

    Multicast() = default;
    Multicast(Handler h) : _list(std::make_shared<const List>(List{std::move(h)})) {}

    // A new value with b's handlers after a's.
    friend Multicast Combine(const Multicast& a, const Multicast& b) {
        if (a.Empty()) return b;
        if (b.Empty()) return a;
        List l(*a._list);
        l.insert(l.end(), b._list->begin(), b._list->end());
        return Multicast(std::make_shared<const List>(std::move(l)));
    }
    // A new value without the last occurrence of h.
    friend Multicast Remove(const Multicast& a, const Handler& h) {
        if (a.Empty()) return a;
        for (auto i = a._list->size(); i-- > 0;) {
            if ((*a._list)[i] == h) {
                List l(*a._list);
                l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
                return l.empty() ? Multicast() : Multicast(std::make_shared<const List>(std::move(l)));
            }
        }
        return a;
    }

    bool Empty() const { return !_list || _list->empty(); }
    std::size_t Count() const { return _list ? _list->size() : 0; }
    const List* Handlers() const { return _list.get(); }

    // Invokes every handler in order; the list is held for the whole call.
    void operator()(A... a) const {
        if (Empty()) return;
        auto keep = _list;
        for (const auto& h : *keep) h(a...);
    }

private:
    explicit Multicast(std::shared_ptr<const List> l) : _list(std::move(l)) {}
    std::shared_ptr<const List> _list;
};

}  // namespace Engine
