/*
 * Keeps posted work in a list guarded by a mutex, and gives each item a rising order number under
 * that lock. Drain moves the due items out while locked and runs them unlocked, so work that posts
 * more work does not deadlock.
 */
#include "platform/engine/Dispatcher.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Time.h"

namespace Engine {

namespace {
std::atomic<std::uint64_t> g_serials{0};
}

Dispatcher::Dispatcher() : _serial(++g_serials) {}

void Dispatcher::Post(Work work) {
    std::lock_guard lock(_mutex);
    _items.push_back({-1, _next++, std::move(work)});
}

void Dispatcher::PostAfterReal(double seconds, Work work) {
    std::lock_guard lock(_mutex);
    // A negative delay counts as 0.
    _items.push_back({Time::RealNow() + std::max(0.0, seconds), _next++, std::move(work)});
}

void Dispatcher::Drain(double realNow) {
    std::vector<Item> due;
    {
        std::lock_guard lock(_mutex);
        // A small tolerance, so work due after n fixed steps runs in the n-th frame.
        auto ready = [&](const Item& i) { return i.due < 0 || i.due <= realNow + 1e-9; };
        // Waiting items stay at the front and due ones gather at the back, where they can be moved
        // out and erased in one piece.
        auto split = std::stable_partition(_items.begin(), _items.end(), [&](const Item& i) { return !ready(i); });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(_items.end()));
        _items.erase(split, _items.end());
    }
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (auto& i : due) i.work();
}

std::size_t Dispatcher::Pending() const {
    std::lock_guard lock(_mutex);
    return _items.size();
}

void Dispatcher::Clear() {
    // Declared before the lock, so the dropped work is destroyed after the mutex is released; a
    // destructor that posts here would otherwise deadlock.
    std::vector<Item> gone;
    std::lock_guard lock(_mutex);
    gone.swap(_items);
}

}  // namespace Engine
