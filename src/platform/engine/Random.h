#pragma once
// A seeded random source (std::mt19937). The game's shared one is seeded by `--seed` and starts
// from a fixed seed, so headless runs repeat exactly; parts that need their own stream make
// their own instance.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static constexpr std::uint32_t DefaultSeed = 1;

    explicit Random(std::uint32_t seed = DefaultSeed) { Reseed(seed); }

    // Restarts the sequence of this seed.
    void Reseed(std::uint32_t seed);
    std::uint32_t Seed() const { return _seed; }
    // Numbers drawn since the last reseed: with the seed, the source's whole state.
    std::uint64_t Draws() const { return _draws; }
    // Back to the state of that seed after that many draws (a replay starting mid-run).
    void Restore(std::uint32_t seed, std::uint64_t draws);

    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [0, 1).
    float Value01();

    // The game's source.
    static Random& Game();

private:
    std::mt19937 _engine;
    std::uint32_t _seed = DefaultSeed;
    std::uint64_t _draws = 0;
};

}  // namespace Engine
