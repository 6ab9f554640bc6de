#include "platform/engine/TypeIndex.h"

#include <algorithm>

namespace Engine {

void TypeIndex::Add(Component& c) {
    // A scene is built in runs of a few types (a city's meshes, their holders and colliders, in
    // turn): the buckets of the last few types are found by the address of the type alone,
    // without hashing its name.
    const std::type_info& type = typeid(c);
    std::uint32_t bucket = 0;
    auto recent = std::find_if(_recent.begin(), _recent.end(), [&](const Recent& r) { return r.type == &type; });
    if (recent != _recent.end()) {
        bucket = recent->bucket;
    } else {
        auto [it, fresh] = _bucketOf.try_emplace(std::type_index(type), static_cast<std::uint32_t>(_buckets.size()));
        if (fresh) _buckets.emplace_back();
        bucket = it->second;
        _recent[_nextRecent] = {&type, bucket};
        _nextRecent = (_nextRecent + 1) % _recent.size();
    }
    auto& members = _buckets[bucket].members;
    c._indexBucket = bucket;
    c._indexSlot = static_cast<std::uint32_t>(members.size());
    members.push_back(&c);
}

void TypeIndex::Remove(Component& c) {
    if (c._indexBucket >= _buckets.size()) return;
    auto& members = _buckets[c._indexBucket].members;
    // The slot must still hold this very component; otherwise nothing is removed.
    if (c._indexSlot >= members.size() || members[c._indexSlot] != &c) return;
    // Swap with the last: the members keep no order.
    Component* last = members.back();
    members[c._indexSlot] = last;
    // Removing slot 1 of four moves the member in slot 3 there, so its stored slot becomes 1.
    last->_indexSlot = c._indexSlot;
    members.pop_back();
    c._indexBucket = NotIndexed;
}

void TypeIndex::Clear() {
    for (auto& b : _buckets) {
        // Buckets are emptied but kept, because remembered matches refer to them by position.
        for (Component* c : b.members) c->_indexBucket = NotIndexed;
        b.members.clear();
    }
}

}  // namespace Engine
