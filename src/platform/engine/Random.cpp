#include "platform/engine/Random.h"

namespace Engine {

void Random::Reseed(std::uint32_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

// The standard distributions differ between library versions; mapping the engine's 32-bit
// output ourselves keeps a seed's sequence the same on every build.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    auto offset = (static_cast<std::uint64_t>(_engine()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Value01() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

Random& Random::Game() {
    static Random game;
    return game;
}

}  // namespace Engine
