/*
 * Files components in one bucket per exact runtime type and writes the bucket and slot into the
 * component, so that Remove finds it without a search.
 */
#include "platform/engine/TypeIndex.h"

namespace Engine {

void TypeIndex::Add(Component& c) {
    auto [it, fresh] = _bucketOf.try_emplace(std::type_index(typeid(c)), static_cast<std::uint32_t>(_buckets.size()));
    if (fresh) _buckets.emplace_back();
    auto& members = _buckets[it->second].members;
    c._indexBucket = it->second;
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
