#include "platform/engine/Random.h"

namespace Engine {

void Random::Reseed(std::uint32_t seed) {
    _seed = seed;
    _draws = 0;
    _engine.seed(seed);
}

void Random::Restore(std::uint32_t seed, std::uint64_t draws) {
    Reseed(seed);
    _engine.discard(draws);
    _draws = draws;
}

// The standard distributions differ between library versions; mapping the engine's 32-bit
// output ourselves keeps a seed's sequence the same on every build.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    ++_draws;
    auto offset = (static_cast<std::uint64_t>(_engine()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Value01() {
    ++_draws;
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

Random& Random::Game() {
    static Random game;
    return game;
}

}  // namespace Engine
