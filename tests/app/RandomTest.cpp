// The seeded random source behind --seed.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

using Engine::Random;

namespace {

// Takes n values off r and leaves it further along, so a second call on the same source continues
// its sequence.
std::vector<int> Draws(Random& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1000000));
    return out;
}

}  // namespace

TEST(Random, ASeedRepeatsItsSequence) {
    Random a(7), b(7), c(8);
    auto first = Draws(a, 50);
    EXPECT_EQ(first, Draws(b, 50));
    EXPECT_NE(first, Draws(c, 50));
    // By now a has given 50 values, so matching first again proves a return to the start.
    a.Reseed(7);
    EXPECT_EQ(Draws(a, 50), first) << "reseeding starts the sequence again";
    Random fresh;
    EXPECT_EQ(Random::Game().Seed(), Random::DefaultSeed);
    // Needs Game() not to have been drawn from earlier in the process, since drawing moves it on.
    EXPECT_EQ(Draws(Random::Game(), 50), Draws(fresh, 50)) << "the game's source starts from the fixed seed";
}

TEST(Random, RangeStaysInItsBoundsAndReachesEveryValue) {
    struct Case {
        int min, max;
        std::set<int> all;  // every value it may give
    };
    const Case cases[] = {
        {5, 8, {5, 6, 7}},
        {-2, 1, {-2, -1, 0}},
        {100, 101, {100}},
        {3, 3, {3}},   // empty: the lower bound
        {7, 2, {7}},
    };
    Random r(3);
    for (const auto& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 1000 draws all but surely hit each, and the fixed
        // seed repeats the outcome.
        for (int i = 0; i < 1000; ++i) seen.insert(r.Range(c.min, c.max));
        EXPECT_EQ(seen, c.all) << c.min << ".." << c.max;
    }
    // The width of this range, 2^32 - 1, does not fit in an int.
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, Value01IsInTheUnitInterval) {
    Random r(11);
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.Value01();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
