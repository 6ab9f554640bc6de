// The demo killed with SIGKILL at twenty moments spread over its run, all on one store: after each
// kill the store opens without a warning, passes SQLite's integrity check, and every level the
// demo reported finished is still completed with its stars.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "support/Files.h"

namespace {

using Clock = std::chrono::steady_clock;

struct KilledRun {
    bool killed = false;
    std::string out;
};

// `parking --headless --demo --prefs PATH`, killed after `delay` unless it ends first.
KilledRun Demo(const std::string& prefs, const std::string& outPath, Clock::duration delay) {
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        if (out < 0 || null < 0) _exit(126);
        dup2(out, 1);
        dup2(null, 2);
        execl(PARKING_BINARY, PARKING_BINARY, "--headless", "--demo", "--prefs", prefs.c_str(), nullptr);
        _exit(127);
    }
    KilledRun r;
    const auto deadline = Clock::now() + delay;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    r.out = TestFiles::ReadBytes(outPath);
    return r;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(CrashSafety, TheDemoKilledAtTwentyMomentsKeepsEveryLevelItReported) {
    TestFiles::TempDir dir;
    const std::string prefs = dir / "prefs.db";
    const std::string out = dir / "out";
    // One whole run sets the span the kills spread over.
    const auto start = Clock::now();
    const KilledRun whole = Demo(prefs, out, std::chrono::seconds(60));
    const auto measured = Clock::now() - start;
    ASSERT_FALSE(whole.killed);
    ASSERT_NE(whole.out.find("career: 10/10 levels"), std::string::npos) << whole.out;
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());

    static const std::regex finished(R"(level (\d+): ([123]) stars?,)");
    std::map<int, int> stars;  // level index -> the stars of its last reported finish
    int killed = 0, reports = 0, runs = 0;
    // A run that ends before its moment (the machine ran faster than the measured run) is checked
    // like the others; its own length becomes the span the moments spread over, and the moment
    // comes again a little earlier.
    auto span = measured;
    int earlier = 0;  // how often the present moment came too late
    for (int i = 0; killed < 20 && runs < 60; ++runs) {
        auto delay = span * (2 * i + 1) / 40;
        for (int e = 0; e < earlier; ++e) delay = delay * 7 / 10;
        const auto begun = Clock::now();
        const KilledRun r = Demo(prefs, out, delay);
        if (r.killed) {
            ++killed;
            ++i;
            earlier = 0;
        } else {
            span = std::min(span, Clock::now() - begun);
            ++earlier;
        }
        for (std::sregex_iterator it(r.out.begin(), r.out.end(), finished), end; it != end; ++it, ++reports)
            stars[std::stoi((*it)[1]) - 1] = std::stoi((*it)[2]);

        Engine::Log::StartCapture();
        const std::size_t seen = Engine::Log::Captured().size();
        {
            const auto store = Engine::PreferenceStore::OpenFile(prefs);
            for (const auto& [level, count] : stars) {
                EXPECT_EQ(store->ReadInt("Completed" + std::to_string(level), 0), 1) << "run " << runs << ", level " << level + 1;
                EXPECT_EQ(store->ReadInt("Star" + std::to_string(level), 0), count) << "run " << runs << ", level " << level + 1;
            }
        }
        for (std::size_t l = seen; l < Engine::Log::Captured().size(); ++l)
            EXPECT_NE(Engine::Log::Captured()[l].level, Engine::Log::Level::Warning)
                << "run " << runs << ": " << Engine::Log::Captured()[l].text;
        EXPECT_EQ(IntegrityCheck(prefs), "ok") << "run " << runs;
    }
    EXPECT_EQ(killed, 20);
    EXPECT_GE(reports, 40) << "most kills come after some levels were reported";
    RecordProperty("kills", killed);
    RecordProperty("runs", runs);
    RecordProperty("reported_levels", reports);
}
