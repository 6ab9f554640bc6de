/*
 * Tracks the live events: construction adds an event to one shared list, destruction takes it out,
 * and All copies the list, each under the same mutex.
 */
#include "platform/engine/Event.h"

#include <algorithm>

namespace Engine {

namespace {
struct Registry {
    std::mutex lock;
    std::vector<const EventBase*> events;
};
Registry& TheRegistry() {
    static Registry* r = new Registry;  // outlives every static event
    return *r;
}
}  // namespace

EventBase::EventBase() {
    auto& r = TheRegistry();
    std::lock_guard g(r.lock);
    r.events.push_back(this);
}

EventBase::~EventBase() {
    auto& r = TheRegistry();
    std::lock_guard g(r.lock);
    std::erase(r.events, this);
}

std::vector<const EventBase*> EventBase::All() {
    auto& r = TheRegistry();
    std::lock_guard g(r.lock);
    // The copied pointers are good only while their events live.
    return r.events;
}

}  // namespace Engine
