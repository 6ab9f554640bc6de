#pragma once
// A scene's components by their type, so that a look-up by type visits the components of that
// type and no other object. Components go in when attached and out when their object is removed;
// the members of a type are kept in no particular order (the scene sorts what it returns).
//
// A look-up for T matches every type that is T or derives from it. Whether a stored type matches
// T is asked once, of one of its components, and remembered; a type with no component left is
// asked again once it has one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {

class TypeIndex {
public:
    static constexpr std::uint32_t NotIndexed = UINT32_MAX;

    void Add(Component& c);
    void Remove(Component& c);
    void Clear();

    // Calls fn(T*) for every indexed component that is a T, in no particular order.
    template <class T, class Fn> void ForEach(Fn&& fn) const {
        for (std::uint32_t b : Matches<T>())
            for (Component* c : _buckets[b].members) fn(As<T>(c));
    }

private:
    struct Bucket {
        std::vector<Component*> members;  // every one of exactly this type
    };
    struct Match {
        std::vector<std::uint32_t> hits;     // buckets whose type is a T
        std::vector<std::uint32_t> pending;  // buckets not yet asked: they were empty
        std::size_t seen = 0;                // buckets looked at so far
    };

    // A member of a matching bucket is a T: a plain cast when T is a component type.
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
        else return dynamic_cast<T*>(c);
    }

    template <class T> const std::vector<std::uint32_t>& Matches() const {
        Match& m = _matches[std::type_index(typeid(T))];
        for (; m.seen < _buckets.size(); ++m.seen) m.pending.push_back(static_cast<std::uint32_t>(m.seen));
        std::erase_if(m.pending, [&](std::uint32_t b) {
            const auto& members = _buckets[b].members;
            if (members.empty()) return false;
            if (dynamic_cast<T*>(members.front())) m.hits.push_back(b);
            return true;
        });
        return m.hits;
    }

    std::vector<Bucket> _buckets;  // never shrinks: matches remember buckets by position
    std::unordered_map<std::type_index, std::uint32_t> _bucketOf;
    struct Recent {
        const std::type_info* type = nullptr;
        std::uint32_t bucket = 0;
    };
    std::array<Recent, 4> _recent{};  // the types last added, and their buckets
    std::size_t _nextRecent = 0;
    mutable std::unordered_map<std::type_index, Match> _matches;
};

}  // namespace Engine
