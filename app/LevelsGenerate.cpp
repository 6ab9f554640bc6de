/*
 * Searches for levels that pass the driving check and writes them to a file. The options, kinds
 * and places are checked first, so a bad word ends the run before any candidate is built.
 * Packs::Generate then makes candidates in rounds and calls back into `prove`, which puts them in
 * a scratch file, points the levels variable at it and has CheckLevels drive them. That variable
 * belongs to the whole process and is put back after the search. The output file is opened only
 * when enough levels were kept, so a search that falls short leaves an existing one as it was.
 */
#include "LevelsGenerate.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "LevelsTool.h"
#include "content/Content.h"
#include "packs/Generator.h"

namespace App {

namespace {

using nlohmann::ordered_json;
using Ravelo::Scenes::CityPlace;

constexpr int MaxCount = Ravelo::Game::LevelBounds::MaxLevels;

// A count of 0 and an empty `out` mean the option was not given, which is an error; 0 jobs and
// empty lists are filled in with defaults.
struct Options {
    std::uint32_t seed = 1;
    int count = 0, jobs = 0;
    std::vector<std::string> kinds, places;
    std::string out;
};

// Empty words are dropped: "A,,B" gives A and B, and "," gives an empty list, which later stands
// for all kinds or all places.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> words;
    std::stringstream s(list);
    for (std::string w; std::getline(s, w, ',');)
        if (!w.empty()) words.push_back(w);
    return words;
}

int Usage(std::ostream& err, const std::string& what) {
    err << "parking levels generate: " << what
        << " (usage: parking levels generate --seed N --count K [--kinds A,B] [--places A,B] [--jobs N] --out FILE)\n";
    return 2;
}

// The whole word must be a number: "12x" stops at the x and is refused. A value too large for a
// long comes back from strtol as the largest long, so it is left to the range check.
std::optional<long> Number(const std::string& v, long lo, long hi) {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || n < lo || n > hi) return std::nullopt;
    return n;
}

}  // namespace

int RunLevelsGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string command = "parking levels generate";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--seed" && a != "--count" && a != "--kinds" && a != "--places" && a != "--jobs" && a != "--out")
            return Usage(err, "unknown option " + a);
        if (i + 1 == args.size()) return Usage(err, a + " needs a value");
        const std::string& v = args[++i];
        // The command is kept for the text of the pack. The number of jobs and the file name are
        // left out, so neither makes a difference to that text.
        if (a != "--jobs" && a != "--out")
            command += " " + a + " " + (v.find_first_of(" '\"") == std::string::npos ? v : "'" + v + "'");
        if (a == "--seed") {
            const auto n = Number(v, 0, 2147483647);
            if (!n) return Usage(err, "--seed " + v + ": not a number from 0 to 2147483647");
            o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--count") {
            const auto n = Number(v, 1, MaxCount);
            if (!n) return Usage(err, "--count " + v + ": not a number from 1 to " + std::to_string(MaxCount));
            o.count = static_cast<int>(*n);
        } else if (a == "--jobs") {
            const auto n = Number(v, 1, 256);
            if (!n) return Usage(err, "--jobs " + v + ": not a number from 1 to 256");
            o.jobs = static_cast<int>(*n);
        } else if (a == "--kinds") {
            o.kinds = Split(v);
        } else if (a == "--places") {
            o.places = Split(v);
        } else {
            o.out = v;
        }
    }
    if (o.count == 0) return Usage(err, "no --count");
    if (o.out.empty()) return Usage(err, "no --out FILE");
    for (const std::string& k : o.kinds)
        if (!Ravelo::Packs::IsGeneratedKind(k)) return Usage(err, "unknown kind \"" + k + "\"");
    if (o.kinds.empty()) o.kinds = Ravelo::Packs::GeneratedKinds();
    // hardware_concurrency may answer 0 when it can't tell, hence the floor of one job.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    const auto loaded = LoadToolContent(err);
    if (!loaded) return 2;
    const Ravelo::Content& content = *loaded;
    std::vector<const CityPlace*> places;
    for (const std::string& name : o.places) {
        const CityPlace* p = content.city.Place(name);
        if (!p) return Usage(err, "no place \"" + name + "\" in the city");
        places.push_back(p);
    }
    if (places.empty())
        for (const CityPlace& p : content.city.places) places.push_back(&p);
    // Each kind needs at least one of the chosen places. Finding that out here costs nothing,
    // while candidates are costly to prove.
    for (const std::string& k : o.kinds) {
        if (std::none_of(places.begin(), places.end(), [&](const CityPlace* p) { return Ravelo::Packs::KindSuits(k, *p); }))
            return Usage(err, "kind \"" + k + "\" has no place among the places given");
    }

    const bool progress = isatty(STDERR_FILENO);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("parking-generate-" + std::to_string(getpid()) + ".json");
    // The value is copied because setenv may invalidate the pointer that getenv returned;
    // afterwards `before` is only tested for null.
    const char* before = std::getenv(Ravelo::Game::LevelsVariable);
    const std::string previous = before ? before : "";
    // Each round's candidates go through a scratch level file, proven as `levels check --drive`.
    const Ravelo::Packs::Prove prove = [&](const ordered_json& file, std::vector<Ravelo::Packs::Proof>& proofs) {
        // The unnamed stream closes at the end of this statement, so the file is complete when
        // LoadContent reads it below.
        std::ofstream(scratch) << file.dump();
        setenv(Ravelo::Game::LevelsVariable, scratch.c_str(), 1);
        try {
            // CheckLevels returns one verdict per level in file order, so the proofs line up with
            // the candidates by index.
            for (const LevelVerdict& v :
                 CheckLevels(Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment()), true, o.jobs, err, progress))
                proofs.push_back({v.passed, v.difficulty, v.slowestSeconds});
        } catch (const std::exception& e) {
            err << "parking levels generate: " << e.what() << '\n';
            return false;
        }
        return true;
    };
    const Ravelo::Packs::Generated made = Ravelo::Packs::Generate(
        o.seed, o.count, o.kinds, places, content.city, prove, [&](const Ravelo::Packs::Generated& g) {
            if (progress) err << "levels generate: " << g.kept.size() << "/" << o.count << " kept of " << g.tried << " tried\n";
        });
    std::filesystem::remove(scratch);
    // A variable that was unset is unset again, since an empty value is not the same as none.
    if (before) setenv(Ravelo::Game::LevelsVariable, previous.c_str(), 1);
    else unsetenv(Ravelo::Game::LevelsVariable);
    if (made.failed) return 1;
    if (static_cast<int>(made.kept.size()) < o.count) {
        err << "parking levels generate: only " << made.kept.size() << " of " << o.count << " levels passed in "
            << made.tried << " tried; nothing written\n";
        return 1;
    }

    // The literal word FILE stands in the recorded command, so the same levels written to two
    // different paths have the same text.
    const std::string text = Ravelo::Packs::PackText(o.seed, command + " --out FILE", made.kept);
    std::ofstream written(o.out);
    written << text;
    if (!written) {
        err << "parking levels generate: cannot write " << o.out << '\n';
        return 1;
    }
    out << "levels generate: " << made.kept.size() << " levels (of " << made.tried << " tried) written to " << o.out << '\n';
    return 0;
}

}  // namespace App
