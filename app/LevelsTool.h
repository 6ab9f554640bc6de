#pragma once
// `parking levels check [FILE] [--drive] [--car ID]... [--jobs N] [--json]`: plans every level
// of the level file (the game's own, or FILE) for every car of the catalogue (or the cars
// named), each pair in a process of its own, N at a time (one per core unless told), and
// prints a table of level by car: the plan's runs, changes of direction, length, least
// clearance and planning time, and with --drive the autopilot's stars, touches and time on the
// real physics; a difficulty score last. --json prints the same as one JSON document.
// Exit status: 0 every pair has a way in (and, with --drive, parked with two stars or more);
// 1 some do not, named on err; 2 a bad command line, an unknown car or a content file that does
// not load (one line on err). Cars are named by their id (or their index in the catalogue).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "planner/Plan.h"

namespace App {

// args: the words after "levels".
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The planner's problem of career level `level` (from 0) with car `car` of the catalogue, read
// off the play scene built headless as the game builds it (for the benchmarks); empty, with
// `why`, when the scene shows no level with a car.
// The game's content for the levels tools, or one "parking: FILE: ..." line and nothing.
std::optional<Ravelo::Content> LoadToolContent(std::ostream& err);
std::optional<Planner::Problem> LevelProblemOf(int level, int car, std::string& why);

// What `levels check` finds of one level over every car of the catalogue (for the generator).
struct LevelVerdict {
    bool passed = false;      // every car has a way in (and, with drive, parked with two stars or more)
    float difficulty = 0;     // the hardest car's score
    float slowestSeconds = 0; // the slowest car's autopilot time (with drive)
    std::string problem;      // why not, for the first car that failed
};
// Plans (and with `drive` drives) every level of `content` with every car, `jobs` processes at a
// time, as `levels check` does; progress on err when `progress`. Throws std::runtime_error when
// a run cannot be started.
std::vector<LevelVerdict> CheckLevels(const Ravelo::Content& content, bool drive, int jobs, std::ostream& err,
                                      bool progress);

}  // namespace App
