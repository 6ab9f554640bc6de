#pragma once
// Event<A...>: a static event of a channel, sent and changed on the game's thread. A send walks
// the handler list as it was when the send began: subscribe and unsubscribe change the list in
// place while no send of the channel is under way, and otherwise swap in a changed copy (with a
// compare-and-swap), the old list kept unchanged and alive until the outermost send is over.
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

    ~Event() override {
        delete _list.load(std::memory_order_relaxed);
        FreeRetired();
    }

    void Subscribe(const Handler& h) {
        Change([&](List& l) { l.push_back(h); });
    }

    // Removes the last occurrence of an equal handler; nothing when there is none.
    void Unsubscribe(const Handler& h) {
        const Node* cur = _list.load(std::memory_order_acquire);
        if (!cur || LastOf(cur->handlers, h) < 0) return;
        Change([&](List& l) {
            if (const std::ptrdiff_t i = LastOf(l, h); i >= 0) l.erase(l.begin() + i);
        });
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

    // Invokes the handlers in subscription order, only if there are any. The list is read once:
    // a handler that subscribes or unsubscribes meanwhile changes a copy, which later sends see.
    void Send(A... a) const {
        const Node* list = _list.load(std::memory_order_acquire);
        if (!list || list->handlers.empty()) return;
        ++_sending;
        for (const Handler& h : list->handlers) h(a...);
        if (--_sending == 0 && _retired) FreeRetired();
    }
    void operator()(A... a) const { Send(a...); }

    std::size_t Count() const {
        const Node* l = _list.load(std::memory_order_acquire);
        return l ? l->handlers.size() : 0;
    }
    bool Empty() const { return Count() == 0; }

    void Clear() const override {
        Node* old = _list.exchange(nullptr, std::memory_order_acq_rel);
        Retire(old);
    }

    std::vector<const void*> Instances() const override {
        std::vector<const void*> out;
        if (const Node* l = _list.load())
            for (auto& h : l->handlers)
                if (h.Instance()) out.push_back(h.Instance());
        return out;
    }

private:
    static std::ptrdiff_t LastOf(const List& l, const Handler& h) {
        for (auto i = l.size(); i-- > 0;)
            if (l[i] == h) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }

    struct Node {
        List handlers;
        Node* nextRetired = nullptr;
    };

    // Outside a send the list is changed where it is, as a vector is; during one (a handler
    // changing its own channel) a changed copy is swapped in, and the list the send walks is
    // kept until the outermost send is over.
    template <class F> void Change(F&& change) {
        Node* cur = _list.load(std::memory_order_acquire);
        if (cur && _sending == 0) {
            change(cur->handlers);
            return;
        }
        for (;;) {
            auto* next = new Node{cur ? cur->handlers : List{}};
            change(next->handlers);
            if (_list.compare_exchange_strong(cur, next, std::memory_order_acq_rel)) break;
            delete next;
        }
        Retire(cur);
    }

    void Retire(Node* old) const {
        if (!old) return;
        if (_sending == 0) {
            delete old;
            return;
        }
        old->nextRetired = _retired;
        _retired = old;
    }

    void FreeRetired() const {
        while (Node* n = _retired) {
            _retired = n->nextRetired;
            delete n;
        }
    }

    mutable std::atomic<Node*> _list{nullptr};
    // Sends of this channel under way (nested ones included) and the lists they may still walk:
    // a channel is sent and changed on the game's thread.
    mutable int _sending = 0;
    mutable Node* _retired = nullptr;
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
