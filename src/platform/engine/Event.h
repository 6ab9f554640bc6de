#pragma once
// Event<A...>: a static event of a channel. Its handler list is immutable; subscribe and
// unsubscribe build a new list and swap it in with a compare-and-swap retry loop, so they never
// lock and a send that is walking the old list keeps it alive and unchanged.
// SceneBoundEvent: the ordered listener list that a scene sets on a component.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Delegate.h"

namespace Engine {

class EventBase {
public:
    EventBase();
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    // Objects whose member functions are subscribed now.
    virtual std::vector<const void*> Instances() const = 0;
    // Every event alive in the program (for tests: no handler may outlive its scene).
    static std::vector<const EventBase*> All();
    // Drops every handler (StaticState::Reset, between test cases). A send under way keeps its list.
    virtual void Clear() const = 0;
};

// A handler subscribed for a scope: unsubscribed when this goes (or on Reset).
//
//   auto hold = Channel::OnValue.SubscribeForScope<&Listener::Hear>(&listener);
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : _unsubscribe(std::exchange(o._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _unsubscribe = std::exchange(o._unsubscribe, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (auto u = std::exchange(_unsubscribe, nullptr)) u();
    }

private:
    std::function<void()> _unsubscribe;
};

template <class... A>
class Event final : public EventBase {
public:
    using Handler = Delegate<void(A...)>;
    using List = std::vector<Handler>;

    void Subscribe(const Handler& h) {
        auto cur = _list.load(std::memory_order_acquire);
        for (;;) {
            auto next = std::make_shared<const List>(Appended(cur, h));
            if (_list.compare_exchange_weak(cur, next, std::memory_order_acq_rel)) return;
        }
    }

    // Removes the last occurrence of an equal handler; nothing when there is none.
    void Unsubscribe(const Handler& h) {
        auto cur = _list.load(std::memory_order_acquire);
        for (;;) {
            if (!cur) return;
            std::ptrdiff_t at = -1;
            for (auto i = cur->size(); i-- > 0;)
                if ((*cur)[i] == h) { at = static_cast<std::ptrdiff_t>(i); break; }
            if (at < 0) return;
            std::shared_ptr<const List> next;
            if (cur->size() > 1) {
                List l(*cur);
                l.erase(l.begin() + at);
                next = std::make_shared<const List>(std::move(l));
            }
            if (_list.compare_exchange_weak(cur, next, std::memory_order_acq_rel)) return;
        }
    }

    template <auto Method, class T> void Subscribe(T* obj) { Subscribe(Handler::template Bind<Method>(obj)); }
    template <auto Method, class T> void Unsubscribe(T* obj) { Unsubscribe(Handler::template Bind<Method>(obj)); }

    [[nodiscard]] Subscription SubscribeForScope(const Handler& h) {
        Subscribe(h);
        return Subscription([this, h] { Unsubscribe(h); });
    }
    template <auto Method, class T> [[nodiscard]] Subscription SubscribeForScope(T* obj) {
        return SubscribeForScope(Handler::template Bind<Method>(obj));
    }

    // Invokes the handlers in subscription order, only if there are any.
    void Send(A... a) const {
        auto list = _list.load(std::memory_order_acquire);
        if (!list) return;
        for (const auto& h : *list) h(a...);
    }
    void operator()(A... a) const { Send(a...); }

    std::size_t Count() const {
        auto l = _list.load(std::memory_order_acquire);
        return l ? l->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

    void Clear() const override { _list.store(nullptr, std::memory_order_release); }

    std::vector<const void*> Instances() const override {
        std::vector<const void*> out;
        if (auto l = _list.load()) for (auto& h : *l) if (h.Instance()) out.push_back(h.Instance());
        return out;
    }

private:
    static List Appended(const std::shared_ptr<const List>& cur, const Handler& h) {
        List l;
        if (cur) { l.reserve(cur->size() + 1); l = *cur; }
        l.push_back(h);
        return l;
    }
    mutable std::atomic<std::shared_ptr<const List>> _list;
};

class SceneBoundEvent {
public:
    using Listener = std::function<void()>;
    void AddListener(Listener l) { _listeners.push_back(std::move(l)); }
    // Invokes a copy of the list, so a listener added during the call waits for the next one.
    void Invoke() const {
        auto copy = _listeners;
        for (auto& l : copy) l();
    }
    std::size_t Count() const { return _listeners.size(); }

private:
    std::vector<Listener> _listeners;
};

}  // namespace Engine
