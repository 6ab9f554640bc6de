/*
 * Finds out whether levels can be solved with given cars, by planning a path and, if asked,
 * letting the autopilot drive it. RunLevelsTool serves the command line and CheckLevels the
 * generator; both list pairs of level and car and hand them to PlayAll, which forks a child for
 * each. In the child PlayPair measures the scene that InPlayScene builds, and the result returns
 * as JSON on a pipe. Pair::Passed is the one test both callers use. LevelProblemOf builds its
 * scene in the calling process instead, so there the global preference store is replaced for the
 * caller too.
 */
#include "LevelsTool.h"

#include "LevelsGenerate.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "planner/LevelProblem.h"
#include "platform/adsdk/Manager.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "scenes/game/Registry.h"
#include "state/PrefKeys.h"

namespace App {

namespace {

using nlohmann::json;

// An empty `file` leaves the choice of levels to the environment, no cars means the whole
// catalogue, and 0 jobs means one for each hardware thread.
struct Options {
    std::string file;
    bool drive = false;
    bool json = false;
    std::vector<std::string> cars;
    int jobs = 0;
};

// What names a car on the command line and in the table.
std::string CarId(const Ravelo::Menu::CarEntry& car) { return car.id; }

// Sizes are compared first because std::equal would otherwise read past the end of a shorter b.
// The casts matter too: tolower is undefined for a negative char.
bool SameId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One level with one car, played in a process of its own: the play scene is built as the game
// builds it, the car stands at the spawn point, and the planner reads the scene.
struct Pair {
    // Both count from 0. Output for people and the JSON show the level from 1, while the car keeps
    // its index from 0.
    int level = 0, car = 0;
    std::string outcome;  // the plan's outcome, "found" or why not
    int segments = 0, changes = 0;
    float length = 0, clearance = 0;
    double planSeconds = 0;
    // With --drive.
    bool driven = false, parked = false;
    int stars = 0, touches = 0, replans = 0;
    float seconds = 0;
    std::string problem;

    // The text itself is the flag: PlayPair stores what Plan::Describe returns, so rewording
    // "found" there would make every pair fail here.
    bool Solvable() const { return outcome == "found"; }
    // Touches and replans don't count by themselves; a drive passes by being parked with two stars
    // or more.
    bool Passed(bool drive) const { return Solvable() && (!drive || (parked && stars >= 2)); }
    // Harder with each change of direction, with less room and with a longer way.
    float Difficulty() const {
        // With 3 changes, a clearance of 0.25 and a length of 12 this is 6 + 2 + 1.2 = 9.2. The
        // floor of 0.1 avoids a division by zero and caps the middle term at 5. A pair without a
        // plan gets 0, so it never raises a maximum.
        return Solvable() ? 2.f * changes + 0.5f / std::max(clearance, 0.1f) + length / 10 : 0.f;
    }
};

void to_json(json& j, const Pair& p) {
    j = {{"level", p.level + 1}, {"car", p.car}, {"outcome", p.outcome}, {"segments", p.segments},
         {"changes", p.changes}, {"length", p.length}, {"clearance", p.clearance}, {"planSeconds", p.planSeconds},
         {"difficulty", p.Difficulty()}};
    // The drive's keys appear only when there was a drive, and from_json takes the presence of
    // "parked" as the sign of one. Both functions must change together.
    if (p.driven)
        j.update({{"parked", p.parked}, {"stars", p.stars}, {"touches", p.touches}, {"seconds", p.seconds},
                  {"replans", p.replans}, {"problem", p.problem}});
}

// A key that is missing or of the wrong type throws a json exception, which PlayAll reports as a
// crashed run. The difficulty is not read back, as it is computed from the other fields.
void from_json(const json& j, Pair& p) {
    p.level = j.at("level").get<int>() - 1;
    p.car = j.at("car").get<int>();
    p.outcome = j.at("outcome").get<std::string>();
    p.segments = j.at("segments").get<int>();
    p.changes = j.at("changes").get<int>();
    p.length = j.at("length").get<float>();
    p.clearance = j.at("clearance").get<float>();
    p.planSeconds = j.at("planSeconds").get<double>();
    // The single = is meant: it stores whether there was a drive and tests it at once.
    if ((p.driven = j.contains("parked"))) {
        p.parked = j.at("parked").get<bool>();
        p.stars = j.at("stars").get<int>();
        p.touches = j.at("touches").get<int>();
        p.seconds = j.at("seconds").get<float>();
        p.replans = j.at("replans").get<int>();
        p.problem = j.at("problem").get<std::string>();
    }
}

// The play scene of one level with one car, built headless as the game builds it (on a store
// of its own), handed over once the level and the car are there (null when they never come).
template <class Use>
void InPlayScene(const Ravelo::Content& content, int level, int car, Use&& use) {
    namespace State = Ravelo::State;
    // The store lives in memory, so a check neither reads nor changes the player's saved progress.
    // It is declared outside the block below so that it outlives the runtime.
    auto store = Engine::PreferenceStore::InMemory();
    Engine::SetPrefs(store.get());
    // The choice of scene, level and car is written before the runtime starts. The car is marked
    // as bought under its slot, which need not equal its index in the catalogue.
    Engine::Prefs().WriteText(std::string(State::CurrentScene.name), "Levels");
    State::Write(State::LevelID, level);
    State::Write(State::CarIndex, car);
    State::Write(State::BoughtCar, content.cars.cars[static_cast<std::size_t>(car)].slot, 1);
    // Each scene starts from the same random sequence, so a pair's result doesn't depend on what
    // ran earlier in the process.
    Engine::Random::Game().Reseed(Engine::Random::DefaultSeed);
    AdSdk::SetClosesByItself(true);
    {
        Engine::Runtime runtime;
        Ravelo::Scenes::RegisterGameScenes(runtime, content);
        runtime.Start("City");
        Kit::ParkingLevel* shown = nullptr;
        Kit::VehicleController* vehicle = nullptr;
        // Gives up after 600 steps, and stops sooner once both are there. Only the scene named
        // "City" is searched, so a level or car in a scene passed on the way is not taken.
        for (int i = 0; i < 600 && !(shown && vehicle); ++i) {
            runtime.Step();
            if (Engine::Scene* s = runtime.ActiveScene(); s && runtime.ActiveSceneName() == "City") {
                shown = s->FindFirst<Kit::ParkingLevel>();
                vehicle = s->FindFirst<Kit::VehicleController>();
            }
        }
        // `use` is called even when the search failed, so it must test both pointers. They are
        // good only during the call, since the runtime ends with this block.
        use(runtime, shown, vehicle);
    }
    // The store is about to be destroyed, so the global pointer to it is cleared. A caller that
    // needs preferences afterwards must set a store again.
    Engine::SetPrefs(nullptr);
}

Pair PlayPair(const Ravelo::Content& content, int level, int car, bool drive) {
    Pair r;
    r.level = level;
    r.car = car;
    InPlayScene(content, level, car, [&](Engine::Runtime& runtime, Kit::ParkingLevel* shown, Kit::VehicleController* vehicle) {
        if (!shown || !vehicle) {
            r.outcome = "the play scene showed no level with a car";
            return;
        }
        const Engine::Scene& scene = *runtime.ActiveScene();
        std::string why;
        // When no problem can be made from the scene, `why` holds the reason, and that becomes the
        // outcome.
        if (auto problem = Planner::LevelProblem(scene, *shown, *vehicle, why)) {
            const Planner::Plan plan = Planner::PlanPath(*problem);
            r.outcome = plan.Describe();
            r.segments = static_cast<int>(plan.segments.size());
            r.changes = plan.DirectionChanges();
            r.length = plan.length;
            r.clearance = plan.clearance;
            r.planSeconds = plan.seconds;
        } else {
            r.outcome = why;
        }
        // Without a plan there is no drive: `driven` stays false and the JSON has no drive keys.
        if (!drive || !r.Solvable()) return;
        r.driven = true;
        Kit::Autopilot pilot(scene, Planner::LevelPlanner(scene));
        // A pilot that isn't ready starts as Failed, so the loop below doesn't run and its
        // Problem() is reported.
        Kit::Autopilot::State state = pilot.Ready() ? Kit::Autopilot::State::Driving : Kit::Autopilot::State::Failed;
        // The drive may last for the level's clock plus 5 seconds. With a clock of 60 and a step
        // of 0.02 that would be 65 / 0.02 = 3250 frames; rounding keeps a quotient just under a
        // whole number from losing one.
        const long frames = std::lround((shown->seconds + 5) / Engine::Time::FixedStep);
        for (long i = 0; i < frames && state == Kit::Autopilot::State::Driving; ++i) {
            // The pilot acts first and the game moves after it. Once the pilot stops driving the
            // game takes no further step, so the stars and the time are read as they stood at that
            // moment.
            state = pilot.Step();
            if (state == Kit::Autopilot::State::Driving) runtime.Step();
        }
        Kit::Autopilot::Release();
        r.parked = state == Kit::Autopilot::State::Parked;
        r.stars = shown->Stars();
        r.touches = shown->Touches();
        r.seconds = shown->seconds - shown->TimeLeft();
        r.replans = pilot.Replans();
        // A state that is still Driving here means that the frames ran out, not that the pilot
        // gave up.
        if (!r.parked) r.problem = state == Kit::Autopilot::State::Driving ? "still driving" : pilot.Problem();
    });
    return r;
}

// Runs every pair in child processes, `jobs` at a time; each child writes its pair as one
// line of JSON on its pipe. Forks before any thread runs, so each child starts as a copy of a
// process with one thread.
std::vector<Pair> PlayAll(const Ravelo::Content& content, const std::vector<std::pair<int, int>>& todo, bool drive,
                          int jobs, std::ostream& err, bool progress) {
    struct Child {
        pid_t pid;
        int fd;
        std::string text;
        std::size_t index;
    };
    std::vector<Pair> done(todo.size());
    std::vector<Child> running;
    std::size_t next = 0, finished = 0;
    auto show = [&] {
        if (progress) err << "\rlevels check: " << finished << "/" << todo.size() << std::flush;
    };
    show();
    while (finished < todo.size()) {
        while (next < todo.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a level's run");
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a level's run");
            if (pid == 0) {
                close(fds[0]);
                const Pair r = PlayPair(content, todo[next].first, todo[next].second, drive);
                const std::string line = json(r).dump() + "\n";
                // A write may take only part of the line, so the rest is offered again. If it
                // fails, the parent gets cut-off JSON and counts the run as crashed.
                for (std::size_t at = 0; at < line.size();) {
                    const ssize_t n = write(fds[1], line.data() + at, line.size() - at);
                    if (n <= 0) break;
                    at += static_cast<std::size_t>(n);
                }
                // _exit ends the child without running exit handlers or flushing stdio buffers
                // copied from the parent, so nothing of the parent's is written twice.
                _exit(0);
            }
            // The parent must give up its copy of the write end. A read reports the end of the
            // output only when no process holds that end open, so without this the loop would wait
            // forever.
            close(fds[1]);
            running.push_back({pid, fds[0], {}, next++});
        }
        std::vector<pollfd> polls;
        // Built anew each round in the order of `running`; the loop below relies on polls[i] and
        // running[i] being the same child.
        for (const Child& c : running) polls.push_back({c.fd, POLLIN, 0});
        poll(polls.data(), polls.size(), -1);
        // Runs backwards because finished children are erased on the way. Erasing child 1 of 0, 1,
        // 2 moves child 2 into its place, and that one has been handled already; child 0 still
        // matches its poll entry.
        for (std::size_t i = running.size(); i-- > 0;) {
            // The hang-up counts as well as data: a child that dies without writing may raise
            // nothing else.
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = running[i];
            char buffer[4096];
            const ssize_t n = read(c.fd, buffer, sizeof buffer);
            // One read for each wake-up. A result longer than the buffer comes in over several
            // rounds, and only a read of 0 or an error goes on to the finish below.
            if (n > 0) {
                c.text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            close(c.fd);
            int status = 0;
            // Collects the exit status, so that finished children don't pile up as zombies.
            waitpid(c.pid, &status, 0);
            Pair& r = done[c.index];
            try {
                r = json::parse(c.text).get<Pair>();
            } catch (const json::exception&) {
                r.level = todo[c.index].first;
                r.car = todo[c.index].second;
                r.outcome = "the run crashed (status " + std::to_string(status) + ")";
            }
            ++finished;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            show();
        }
    }
    if (progress) err << "\r\033[K" << std::flush;
    return done;
}

std::string Fixed(double v, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

// Widths are minimums, so a long number pushes its row out of line rather than being cut. Only the
// level's title is cut, to 22 bytes.
void PrintTable(const std::vector<Pair>& pairs, const std::vector<Kit::LevelData>& levels,
                const Ravelo::Menu::CarCatalogue& cars, bool drive, std::ostream& out) {
    auto cell = [&](const std::string& text, int width, bool left = false) {
        out << (left ? std::left : std::right) << std::setw(width) << text << ' ';
    };
    cell("level", 22, true);
    cell("car", 13, true);
    cell("runs", 4);
    cell("turns", 5);
    cell("length", 7);
    cell("room", 5);
    cell("plan ms", 7);
    if (drive) {
        cell("stars", 5);
        cell("touch", 5);
        cell("time s", 6);
    }
    out << "difficulty\n";
    for (const Pair& p : pairs) {
        const std::string level = std::to_string(p.level + 1) + " " + levels[static_cast<std::size_t>(p.level)].name;
        cell(level.substr(0, 22), 22, true);
        cell(CarId(cars.cars[static_cast<std::size_t>(p.car)]), 13, true);
        // The reason takes the place of the figures, which would all be zeros.
        if (!p.Solvable()) {
            out << p.outcome << '\n';
            continue;
        }
        cell(std::to_string(p.segments), 4);
        cell(std::to_string(p.changes), 5);
        cell(Fixed(p.length, 1), 7);
        cell(Fixed(p.clearance, 2), 5);
        cell(Fixed(p.planSeconds * 1000, 1), 7);
        if (drive) {
            // Stars mean something only for a parked car; otherwise a dash stands here and the
            // problem follows at the end of the row.
            cell(p.parked ? std::to_string(p.stars) : "-", 5);
            cell(std::to_string(p.touches), 5);
            cell(Fixed(p.seconds, 1), 6);
        }
        out << Fixed(p.Difficulty(), 1);
        if (drive && !p.parked) out << "  " << p.problem;
        out << '\n';
    }
}

int Usage(std::ostream& err, const std::string& what) {
    err << "parking levels: " << what << " (usage: parking levels check [FILE] [--drive] [--car ID]... [--jobs N] [--json] | parking levels generate ...)\n";
    return 2;
}

}  // namespace

// An empty result means the message is already on `err`, so callers just return their exit status.
std::optional<Ravelo::Content> LoadToolContent(std::ostream& err) {
    try {
        return Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    } catch (const std::exception& e) {
        err << "parking: " << e.what() << '\n';
        return std::nullopt;
    }
}

std::optional<Planner::Problem> LevelProblemOf(int level, int car, std::string& why) {
    // Loaded on the first call and kept for the life of the process, so a later change of the
    // levels variable has no effect here. If loading throws, the exception reaches the caller and
    // the next call tries again.
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    std::optional<Planner::Problem> problem;
    // Set beforehand for the case where the scene never comes and LevelProblem isn't called. The
    // text matters only when the result is empty.
    why = "the play scene showed no level with a car";
    InPlayScene(content, level, car, [&](Engine::Runtime& runtime, Kit::ParkingLevel* shown, Kit::VehicleController* vehicle) {
        if (shown && vehicle) problem = Planner::LevelProblem(*runtime.ActiveScene(), *shown, *vehicle, why);
    });
    return problem;
}

std::vector<LevelVerdict> CheckLevels(const Ravelo::Content& content, bool drive, int jobs, std::ostream& err,
                                      bool progress) {
    std::vector<std::pair<int, int>> todo;
    for (int l = 0; l < content.LevelCount(); ++l)
        for (int c = 0; c < static_cast<int>(content.cars.cars.size()); ++c) todo.emplace_back(l, c);
    std::vector<LevelVerdict> verdicts(content.levels.size());
    // A level passes until one of its cars fails, so each verdict has to start as true.
    for (LevelVerdict& v : verdicts) v.passed = true;
    for (const Pair& p : PlayAll(content, todo, drive, jobs, err, progress)) {
        LevelVerdict& v = verdicts[static_cast<std::size_t>(p.level)];
        if (!p.Passed(drive) && v.passed) {
            v.passed = false;
            v.problem = CarId(content.cars.cars[static_cast<std::size_t>(p.car)]) + ": " +
                        (!p.Solvable() ? p.outcome : !p.parked ? "not parked: " + p.problem : std::to_string(p.stars) + " stars");
        }
        // The level takes the figures of its worst car: difficulties of 3.1 and 4.6 give 4.6.
        // Without a drive the seconds stay 0.
        v.difficulty = std::max(v.difficulty, p.Difficulty());
        v.slowestSeconds = std::max(v.slowestSeconds, p.seconds);
    }
    return verdicts;
}

// Returns 0 when every pair passed, 1 when one failed, and 2 for a bad command line, content that
// can't be loaded or a run that can't be started.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args.front() == "generate") return RunLevelsGenerate(args, out, err);
    if (args.empty() || args.front() != "check") return Usage(err, "no command \"check\" or \"generate\"");
    Options o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--drive") o.drive = true;
        else if (a == "--json") o.json = true;
        else if (a == "--car" || a == "--jobs") {
            if (i + 1 == args.size()) return Usage(err, a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--car") {
                o.cars.push_back(v);
                continue;
            }
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 1 || n > 256) return Usage(err, "--jobs " + v + ": not a number from 1 to 256");
            o.jobs = static_cast<int>(n);
        } else if (!a.empty() && a[0] == '-') {
            return Usage(err, "unknown option " + a);
        } else if (o.file.empty()) {
            o.file = a;
        } else {
            return Usage(err, "one level file only");
        }
    }
    // Must come before the content is loaded, because the level file is found through this
    // variable. A file named on the command line thus wins over one set in the environment.
    if (!o.file.empty()) setenv(Ravelo::Game::LevelsVariable, o.file.c_str(), 1);
    const auto loaded = LoadToolContent(err);
    if (!loaded) return 2;
    const Ravelo::Content& content = *loaded;
    const std::vector<Kit::LevelData>* levels = &content.levels;
    const Ravelo::Menu::CarCatalogue* cars = &content.cars;
    std::vector<int> chosen;
    for (const std::string& id : o.cars) {
        // A car can be named by its id in either case or by its index: "0" is the first in the
        // catalogue. If several match, the last one is taken.
        int found = -1;
        for (std::size_t c = 0; c < cars->cars.size(); ++c)
            if (SameId(CarId(cars->cars[c]), id) || id == std::to_string(c)) found = static_cast<int>(c);
        if (found < 0) return Usage(err, "no car \"" + id + "\" in the catalogue");
        // A car named twice, perhaps once by id and once by index, is played once; the order of
        // the command line is kept.
        if (std::find(chosen.begin(), chosen.end(), found) == chosen.end()) chosen.push_back(found);
    }
    if (chosen.empty())
        for (std::size_t c = 0; c < cars->cars.size(); ++c) chosen.push_back(static_cast<int>(c));
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::pair<int, int>> todo;
    // Levels are the outer loop, so the table shows all the cars of one level together.
    for (int l = 0; l < static_cast<int>(levels->size()); ++l)
        for (int c : chosen) todo.emplace_back(l, c);
    // Pending text is written before the forks, so no child starts with a copy of it in its
    // buffer.
    out.flush();
    std::vector<Pair> pairs;
    try {
        // Progress rewrites its line with terminal codes, so it is shown only on a terminal, and
        // not with --json.
        pairs = PlayAll(content, todo, o.drive, o.jobs, err, !o.json && isatty(STDERR_FILENO));
    } catch (const std::exception& e) {
        err << "parking levels: " << e.what() << '\n';
        return 2;
    }

    bool ok = true;
    for (const Pair& p : pairs) ok = ok && p.Passed(o.drive);
    if (o.json) {
        json j = {{"file", content.files.levels}, {"drive", o.drive}, {"ok", ok}, {"pairs", json::array()}};
        for (const Pair& p : pairs) {
            json e = p;
            // The names are added here because a child's result carries only indices.
            e["levelName"] = (*levels)[static_cast<std::size_t>(p.level)].name;
            e["carId"] = CarId(cars->cars[static_cast<std::size_t>(p.car)]);
            j["pairs"].push_back(e);
        }
        out << j.dump(2) << '\n';
    } else {
        PrintTable(pairs, *levels, *cars, o.drive, out);
    }
    // Failures go to `err` in both formats, which leaves `out` as pure JSON for a program that
    // reads it.
    for (const Pair& p : pairs) {
        if (p.Passed(o.drive)) continue;
        err << "levels check: level " << p.level + 1 << " (" << (*levels)[static_cast<std::size_t>(p.level)].name
            << ") with the " << CarId(cars->cars[static_cast<std::size_t>(p.car)]) << ": "
            << (!p.Solvable() ? p.outcome
                : !p.parked  ? "not parked: " + p.problem
                             : std::to_string(p.stars) + " stars")
            << '\n';
    }
    return ok ? 0 : 1;
}

}  // namespace App
