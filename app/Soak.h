#pragma once
// The soak behind `parking --headless --soak MINUTES --seed N`: a seeded random player taps
// whatever button is shown and interactable (and on top at its centre), drives with random keys
// and changes scenes, for the given minutes of game time on the fixed step. It reports
//   soak: M min (F frames) in W s, seed N: T taps, C scene changes; resident memory R MiB at
//   most in the warm-up (S s), +G KiB after it; U unexpected warnings
// and exits 0 only when no unexpected warning came and the high water of resident memory rose by
// less than 1 MiB after the warm-up (a quarter of the run, from one to ten minutes, and two
// visits of the play scene at least).
#include <cstdint>
#include <ostream>

#include "platform/engine/Runtime.h"

namespace App {

inline constexpr double SoakGrowthLimitKiB = 1024;

int RunSoak(Engine::Runtime& runtime, double minutes, std::uint32_t seed, std::ostream& out);

}  // namespace App
