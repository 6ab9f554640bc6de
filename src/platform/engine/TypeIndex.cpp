#include "platform/engine/TypeIndex.h"

namespace Engine {

void TypeIndex::Add(Component& c) {
    // A scene is built in runs of one type (a city's thousand colliders): the last type's bucket
    // is found by the address of its type alone, without hashing its name.
    const std::type_info& type = typeid(c);
    if (&type != _lastType) {
        auto [it, fresh] = _bucketOf.try_emplace(std::type_index(type), static_cast<std::uint32_t>(_buckets.size()));
        if (fresh) _buckets.emplace_back();
        _lastType = &type;
        _lastBucket = it->second;
    }
    auto& members = _buckets[_lastBucket].members;
    c._indexBucket = _lastBucket;
    c._indexSlot = static_cast<std::uint32_t>(members.size());
    members.push_back(&c);
}

void TypeIndex::Remove(Component& c) {
    if (c._indexBucket >= _buckets.size()) return;
    auto& members = _buckets[c._indexBucket].members;
    if (c._indexSlot >= members.size() || members[c._indexSlot] != &c) return;
    // Swap with the last: the members keep no order.
    Component* last = members.back();
    members[c._indexSlot] = last;
    last->_indexSlot = c._indexSlot;
    members.pop_back();
    c._indexBucket = NotIndexed;
}

void TypeIndex::Clear() {
    for (auto& b : _buckets) {
        for (Component* c : b.members) c->_indexBucket = NotIndexed;
        b.members.clear();
    }
}

}  // namespace Engine
