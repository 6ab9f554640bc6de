// Recordings and replays: the file keeps every frame exactly, a replay repeats the recorded run
// bit for bit (in one process and in another), bad files are refused in one line, and the
// replays folder keeps its twenty attempts and the best of each level.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "Demo.h"
#include "Ghost.h"
#include "Replay.h"
#include "ReplayFile.h"
#include "garage/WatchBestButton.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticState.h"
#include "scenes/game/Registry.h"
#include "support/Files.h"
#include "support/ShippedContent.h"
#include "testing/VirtualDisplay.h"

namespace fs = std::filesystem;
using namespace App;

namespace {

using Feed = std::function<void(int frame)>;

// Plays the play scene headless for `frames` frames from a store set up by `setUp`, feeding
// input before each frame, and records it into `path`.
void RecordPlay(const std::string& path, const std::function<void(Engine::PreferenceStore&)>& setUp, int frames,
                const Feed& feed, const std::string& folder = {}) {
    Engine::StaticState::Reset();
    auto store = Engine::PreferenceStore::InMemory();
    setUp(*store);
    Engine::SetPrefs(store.get());
    {
        Engine::Runtime runtime;
        Ravelo::Scenes::RegisterGameScenes(runtime, TestContent::Shipped());
        Recorder recorder(runtime, path, folder, {});
        recorder.StartWholeRun("City");
        runtime.Start("City");
        for (int i = 0; i < frames; ++i) {
            feed(i);
            runtime.Step();
        }
        ASSERT_TRUE(recorder.Finish());
    }
    Engine::SetPrefs(nullptr);
}

// Throttle, a turn, reverse and the handbrake: enough for the car to go places.
void Driver(int frame) {
    Engine::Input::FeedKey(Engine::Key::W, frame >= 10 && frame < 150);
    Engine::Input::FeedKey(Engine::Key::D, frame >= 60 && frame < 120);
    Engine::Input::FeedKey(Engine::Key::S, frame >= 170 && frame < 220);
    Engine::Input::FeedKey(Engine::Key::Space, frame >= 230);
}

ReplayResult Replay(const Recording& r) {
    Engine::StaticState::Reset();
    return PlayRecording(r, TestContent::Shipped(), false);
}

struct Played {
    int status = -1;
    std::string out, err;
};

Played Parking(const TestFiles::TempDir& dir, const std::string& args) {
    const std::string out = dir / "out", err = dir / "err";
    const std::string command = "'" PARKING_BINARY "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::ReadBytes(out), TestFiles::ReadBytes(err)};
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

TEST(ReplayFile, KeepsEveryFrameExactly) {
    Recording r;
    r.gameVersion = "v";
    r.content = {{"cars.json", 0x0123456789abcdefull}};
    r.firstScene = "City";
    r.seed = 7, r.draws = 12345;
    r.mode = "City", r.level = 3, r.car = 1, r.paint = 5;
    r.prefs = {{"A", std::int32_t(-4)}, {"B", 2.5f}, {"C", std::string("text")}};
    r.wallLocal = 63900000000.25, r.wallUtc = 63900003600.25;
    ReplayFrame still;
    still.realDelta = Engine::Time::FixedStep;
    ReplayFrame busy;
    busy.realDelta = 0.0213;  // a window's frame, to a tenth of a millisecond
    busy.gameFollowsScale = false;
    busy.gameDelta = 0.0123456789;
    busy.input.axes = {{"Vertical", 0.3f}, {"Mouse X", -1.5f}};
    busy.input.held = {0b101, 1}, busy.input.pressed = {0b1, 0};
    busy.input.button = busy.input.buttonDown = true;
    busy.input.pointer = {640.5f, 12.f}, busy.input.pointerDelta = {3, -2}, busy.input.scroll = {0, 1};
    busy.input.touches = {{0, {1, 2}, {0, 0}, true}, {3, {400, 300}, {-1, 5}, false}};
    busy.input.screen = {1280, 720}, busy.input.touchScreen = true, busy.input.last = Engine::Device::Pad;
    busy.input.padConnected = true, busy.input.padAxes = {0.5f, 0, 0, 0, 0, 1}, busy.input.padHeld = 1u << 6;
    r.keys[static_cast<int>(Engine::Action::Handbrake)] = {Engine::Key::B, std::nullopt};
    r.keys[static_cast<int>(Engine::Action::Camera)] = {std::nullopt, Engine::Key::Backquote};
    r.frames = {still, busy, busy, still};
    r.poseHashes = {1, 0xfedcba9876543210ull};
    r.outcomes = {{2, true, 3, 0, 41.5f, 900}};
    r.end = {"City", true, 1, 12.5f, 4};

    Recording back;
    std::string why;
    ASSERT_TRUE(DecodeReplay(EncodeReplay(r), back, why)) << why;
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back.frames[i].realDelta, r.frames[i].realDelta) << i;
        EXPECT_EQ(back.frames[i].gameFollowsScale, r.frames[i].gameFollowsScale) << i;
        EXPECT_TRUE(back.frames[i].input == r.frames[i].input) << i;
    }
    EXPECT_EQ(back.frames[1].gameDelta, busy.gameDelta);
    EXPECT_EQ(back.prefs.size(), 3u);
    EXPECT_EQ(back.prefs[1].value, r.prefs[1].value);
    EXPECT_EQ(back.wallUtc, r.wallUtc);
    EXPECT_EQ(back.draws, r.draws);
    EXPECT_EQ(back.poseHashes, r.poseHashes);
    EXPECT_EQ(back.outcomes, r.outcomes);
    EXPECT_EQ(back.end, r.end);
    EXPECT_EQ(back.keys, r.keys);
    EXPECT_EQ(EncodeReplay(back), EncodeReplay(r));
}

// Every career level and free drive, driven the same way: two replays in this process and one in
// another give the recorded pose hashes, and the recording stays small.
TEST(Replay, RepeatsTheRecordedRunBitForBitInOneProcessAndInAnother) {
    TestFiles::TempDir dir;
    for (int level = -1; level < 10; ++level) {
        SCOPED_TRACE(level < 0 ? "free drive" : "level " + std::to_string(level + 1));
        const std::string path = dir / "run.replay";
        RecordPlay(path, [&](Engine::PreferenceStore& s) {
            s.WriteText("CurrentScene", level < 0 ? "City" : "Levels");
            s.WriteInt("LevelID", std::max(level, 0));
        }, 300, Driver);
        Recording rec;
        std::string why;
        ASSERT_TRUE(LoadReplay(path, rec, why)) << why;
        ASSERT_EQ(rec.poseHashes.size(), 5u);
        EXPECT_NE(rec.poseHashes.front(), rec.poseHashes.back()) << "the car never moved";
        EXPECT_LT(fs::file_size(path), 20u * 1024 / 12) << "over 20 KB a minute";

        const ReplayResult first = Replay(rec), second = Replay(rec);
        EXPECT_EQ(first.poseHashes, rec.poseHashes);
        EXPECT_EQ(second.poseHashes, rec.poseHashes);
        EXPECT_EQ(first.end, rec.end);
        EXPECT_EQ(second.outcomes, rec.outcomes);

        const Played other = Parking(dir, "--headless --replay '" + path + "'");
        EXPECT_EQ(other.status, 0) << other.err;
        EXPECT_EQ(other.err.find("drifts"), std::string::npos) << other.err;
    }
}

// The game reads the handbrake, the camera, the hint and the pause from the keys through the
// player's bindings: a replay reads them through the recorded player's, whatever the bindings of
// the one who watches, and leaves the watcher's as they were.
TEST(Replay, ReadsTheKeysThroughTheRecordedBindings) {
    TestFiles::TempDir dir;
    const std::string path = dir / "run.replay";
    RecordPlay(path, [](Engine::PreferenceStore& s) {
        s.WriteText("CurrentScene", "City");
        Engine::KeyBindings::Current().Bind(Engine::Action::Handbrake, 0, Engine::Key::B);
    }, 240, [](int frame) {
        Engine::Input::FeedKey(Engine::Key::W, frame >= 10 && frame < 200);
        Engine::Input::FeedKey(Engine::Key::B, frame >= 90);
    });
    Recording rec;
    std::string why;
    ASSERT_TRUE(LoadReplay(path, rec, why)) << why;
    const ReplayResult played = Replay(rec);  // on the default bindings: Space is the handbrake
    EXPECT_EQ(played.poseHashes, rec.poseHashes);
    EXPECT_EQ(Engine::KeyBindings::Current(), Engine::KeyBindings()) << "the watcher's bindings changed";
    rec.keys = Engine::KeyBindings().All();
    EXPECT_NE(Replay(rec).poseHashes, rec.poseHashes) << "the handbrake made no difference";
}

// The runs of tests/replays reproduce their recorded outcome (a drift on this build fails too),
// on the content they were recorded with: a change of the content or the physics is followed by
// scripts/record-replay, or the files would stop being what a player's build plays.
TEST(Replay, TheRecordedTestRunsEndAsRecorded) {
    TestFiles::TempDir dir;
    int played = 0;
    for (const auto& e : fs::directory_iterator(PARKING_SOURCE_DIR "/tests/replays")) {
        if (e.path().extension() != ".replay") continue;
        ++played;
        const Played run = Parking(dir, "--headless --replay '" + e.path().string() + "'");
        EXPECT_EQ(run.status, 0) << e.path() << ": " << run.err << "(scripts/record-replay records it again)";
        EXPECT_NE(run.out.find("at the end: "), std::string::npos) << run.out;
    }
    EXPECT_GE(played, 3);
}

// A file that cannot be played: one line naming it and why, exit 1, nothing on stdout.
// A file of another release is refused; one of another build of the same release (another
// compiler, as the sanitizer build is) plays and is judged by its outcome.
TEST(Replay, TheReleaseIsComparedNotTheBuild) {
    EXPECT_EQ(App::ReleaseOf("ravelo-parking 0.3.0 GNU-12.2.0-x86_64"), "ravelo-parking 0.3.0");
    EXPECT_EQ(App::ReleaseOf("ravelo-parking 0.3.0 Clang-14.0.6-x86_64"), App::ReleaseOf(App::GameVersion()));
    EXPECT_NE(App::ReleaseOf("parking 0.1"), App::ReleaseOf(App::GameVersion()));
}

TEST(Replay, RefusesBadFilesInOneLine) {
    TestFiles::TempDir dir;
    const std::string good = TestFiles::ReadBytes(PARKING_SOURCE_DIR "/tests/replays/crash.replay");
    Recording rec;
    std::string why;
    ASSERT_TRUE(DecodeReplay(good, rec, why)) << why;
    auto changed = [&](const std::function<void(Recording&)>& change) {
        Recording r = rec;
        change(r);
        return EncodeReplay(r);
    };
    std::string corrupted = good;
    corrupted[corrupted.size() / 2] ^= 0x55;
    std::string future = good;
    future[4] = 9;
    std::string oversized = good.substr(0, 4) + std::string(5u << 20, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "no replay file"},
        {"text", "hello, world\n", "no replay file"},
        {"truncated", good.substr(0, good.size() * 2 / 3), "cut short"},
        {"header-only", good.substr(0, 8), "cut short"},
        {"corrupted", corrupted, "corrupted"},
        {"future", future, "format version 9"},
        {"oversized", oversized, "larger than 4 MiB"},
        {"level", changed([](Recording& r) { r.firstScene = "City", r.mode = "Levels", r.level = 98; }),
         "level 99, which does not exist"},
        {"car", changed([](Recording& r) { r.car = 77; }), "car 77, which does not exist"},
        {"version", changed([](Recording& r) { r.gameVersion = "parking 0.1"; }), "another version of the game"},
        {"content", changed([](Recording& r) { r.content.front().hash ^= 1; }), "other content"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / (std::string(c.name) + ".replay");
        TestFiles::WriteBytes(path, c.bytes);
        const auto before = fs::last_write_time(path);
        const Played run = Parking(dir, "--headless --replay '" + path + "'");
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(Lines(run.err), 1) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(path), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(fs::last_write_time(path), before) << c.name;
    }
    // Another version plays with --force; with nothing else changed it plays as recorded.
    const std::string other = dir / "version.replay";
    const Played forced = Parking(dir, "--headless --force --replay '" + other + "'");
    EXPECT_EQ(forced.status, 0) << forced.err;
}

namespace {

// The autopilot drives the level in play until it parks: "" then, or why it did not.
std::string AutopilotParks(Engine::Runtime& runtime) {
    auto drive = GetAutopilotRunner()(runtime);
    std::string failure;
    AutopilotState state = AutopilotState::Driving;
    for (int i = 0; i < 60 * 60 && state == AutopilotState::Driving; ++i) {
        state = drive(failure);
        runtime.Step();
    }
    return state == AutopilotState::Done ? "" : "not parked: " + failure;
}

// The replays folder's attempts and bests.
std::pair<int, int> KeptFiles(const std::string& folder) {
    int attempts = 0, bests = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        attempts += name.starts_with("attempt-");
        bests += name.starts_with("best-level-");
    }
    return {attempts, bests};
}

}  // namespace

// Each play of the play scene is an attempt: the folder keeps the newest twenty and the best
// finished run of each level, which replays to its finish.
TEST(ReplaysFolder, KeepsTwentyAttemptsAndTheBestOfEachLevel) {
    ASSERT_TRUE(GetAutopilotRunner());
    TestFiles::TempDir dir;
    const std::string folder = dir / "replays";
    Engine::StaticState::Reset();
    auto store = Engine::PreferenceStore::InMemory();
    store->WriteText("CurrentScene", "Levels");
    Engine::SetPrefs(store.get());
    {
        Engine::Runtime runtime;
        Ravelo::Scenes::RegisterGameScenes(runtime, TestContent::Shipped());
        Recorder recorder(runtime, "", folder, {});
        runtime.Start("City");
        runtime.Step();  // the recorder sees the scene it starts in
        // The first attempt parks (the best), then 22 short ones follow.
        runtime.LoadNow("City");
        runtime.Step();
        ASSERT_EQ(AutopilotParks(runtime), "");
        runtime.Step();
        for (int i = 0; i < 22; ++i) {
            runtime.LoadNow("City");
            runtime.Step();
            runtime.Step();
        }
        recorder.Finish();
    }
    Engine::SetPrefs(nullptr);
    const auto [attempts, bests] = KeptFiles(folder);
    EXPECT_EQ(attempts, 20);
    EXPECT_EQ(bests, 1);
    Recording best;
    std::string why;
    ASSERT_TRUE(LoadReplay(folder + "/best-level-1.replay", best, why)) << why;
    ASSERT_EQ(best.outcomes.size(), 1u);
    EXPECT_TRUE(best.outcomes[0].finished);
    const ReplayResult again = Replay(best);
    EXPECT_EQ(again.outcomes, best.outcomes);
    EXPECT_EQ(again.poseHashes, best.poseHashes);
}

// A pack's level plays in the career's place: its finish is kept as an attempt, never as the
// best of the career level "LevelID" names.
TEST(ReplaysFolder, APackLevelsFinishIsNoCareerLevelsBest) {
    ASSERT_TRUE(GetAutopilotRunner());
    TestFiles::TempDir dir;
    const std::string folder = dir / "replays";
    Engine::StaticState::Reset();
    auto store = Engine::PreferenceStore::InMemory();
    store->WriteText("CurrentScene", "Levels");
    store->WriteText("packs.playing", "challenges");
    Engine::SetPrefs(store.get());
    {
        Engine::Runtime runtime;
        Ravelo::Scenes::RegisterGameScenes(runtime, TestContent::Shipped());
        Recorder recorder(runtime, "", folder, {});
        runtime.Start("City");
        runtime.Step();
        ASSERT_EQ(AutopilotParks(runtime), "");
        runtime.Step();
        recorder.Finish();
    }
    Engine::SetPrefs(nullptr);
    const auto [attempts, bests] = KeptFiles(folder);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(bests, 0);
}

// A recording that cannot be written is dropped with one warning; the run itself went on.
TEST(Recorder, AFileThatCannotBeWrittenIsDroppedWithOneWarning) {
    TestFiles::TempDir dir;
    Engine::StaticState::Reset();
    Engine::Log::StartCapture();
    auto store = Engine::PreferenceStore::InMemory();
    Engine::SetPrefs(store.get());
    {
        Engine::Runtime runtime;
        Ravelo::Scenes::RegisterGameScenes(runtime, TestContent::Shipped());
        Recorder recorder(runtime, dir / "no-such-folder/run.replay", "", {});
        recorder.StartWholeRun("City");
        runtime.Start("City");
        for (int i = 0; i < 30; ++i) runtime.Step();
        EXPECT_FALSE(recorder.Finish());
    }
    Engine::SetPrefs(nullptr);
    int warnings = 0;
    for (const auto& line : Engine::Log::Captured())
        warnings += line.level == Engine::Log::Level::Warning && line.text.find("recording was dropped") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
}

// A run in the window, on its real frame times, replays headless to the same finish; its finish
// window offers to watch the attempt. The run has
// no adverts (a settings file that cannot be read), as the recording notes, so none differ.
TEST(Replay, AWindowsRunReplaysHeadlessToTheSameOutcome) {
    if (View::VirtualDisplay::FindXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    View::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    TestFiles::TempDir dir;
    const std::string script = dir / "park.txt", recording = dir / "window.replay";
    TestFiles::WriteBytes(script, "until scene Garage 5\nwait 1\ntap PlayButton\ntap CareerButton\ntap Level1\n"
                                  "until scene City 5\nframes 2\nautopilot\nexpect shown KitFinishWindow\nframes 10\n"
                                  "expect shown WatchReplayButton\n");
    const std::string env = "DISPLAY=" + display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ";
    const std::string command = env + "'" PARKING_BINARY "' --prefs '" + dir / "prefs.db" + "' --ads-settings '" +
                                dir / "none.json" + "' --script '" + script + "' --record '" + recording + "' --replays '" + dir / "replays" +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Recording rec;
    std::string why;
    ASSERT_TRUE(LoadReplay(recording, rec, why)) << why;
    EXPECT_FALSE(rec.adsCloseByThemselves);
    // The window's own frame times cost the most; a minute of them stays within 20 KB.
    EXPECT_LE(double(fs::file_size(recording)) * 3600 / double(rec.frames.size()), 20 * 1024.0);
    ASSERT_EQ(rec.outcomes.size(), 1u);
    EXPECT_TRUE(rec.outcomes[0].finished);
    const Played headless = Parking(dir, "--headless --replay '" + recording + "'");
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_NE(headless.out.find("outcome: level 1: finished, 3 stars, 0 touches"), std::string::npos) << headless.out;
}

// The ghost drives the recorded track: at every second of the run its pose is the recorded car's
// (to the millimetre and a small angle, as the track keeps it).
TEST(Ghost, ItsPoseAtEachSecondIsTheRecordedCarsPose) {
    TestFiles::TempDir dir;
    std::vector<GhostPose> truth;
    RecordPlay(dir / "run.replay", [](Engine::PreferenceStore& s) { s.WriteText("CurrentScene", "Levels"); }, 300,
               [&](int frame) {
                   if (frame > 0 && frame % 60 == 0) truth.push_back(PoseOf(Engine::Runtime::Get().ActiveScene()));
                   Driver(frame);
               });
    Recording rec;
    std::string why;
    ASSERT_TRUE(LoadReplay(dir / "run.replay", rec, why)) << why;
    GhostCar ghost;
    ghost.track = rec.track;
    ghost.times = TrackTimes(rec);
    ASSERT_EQ(truth.size(), 4u);
    for (std::size_t n = 0; n < truth.size(); ++n) {
        SCOPED_TRACE("second " + std::to_string(n + 1));
        Engine::Vec3 p;
        Engine::Quat q;
        ASSERT_TRUE(ghost.PoseAt(double(n + 1), p, q));
        ASSERT_TRUE(truth[n].car);
        EXPECT_LT(glm::distance(p, truth[n].position), 0.001f);
        EXPECT_GT(std::abs(glm::dot(q, truth[n].rotation)), 0.99999f);
    }
    EXPECT_GT(glm::distance(truth.front().position, truth.back().position), 1.f) << "the car never moved";
    Engine::Vec3 p;
    Engine::Quat q;
    EXPECT_FALSE(ghost.PoseAt(0.1, p, q)) << "before the first kept pose";
    EXPECT_FALSE(ghost.PoseAt(5.5, p, q)) << "after the run";
}

// An attempt reached through the garage's buttons (with its transition and the advert before it)
// starts from the state its scene activated in and replays bit for bit.
TEST(ReplaysFolder, AnAttemptReachedThroughTheGarageReplaysExactly) {
    TestFiles::TempDir dir;
    const std::string folder = dir / "replays";
    const Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --replays '" + folder +
                                        "' --script '" PARKING_SOURCE_DIR "/tests/replays/career-autopilot.txt'");
    ASSERT_EQ(run.status, 0) << run.err;
    int attempts = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++attempts;
        const Played again = Parking(dir, "--headless --replay '" + e.path().string() + "'");
        EXPECT_EQ(again.status, 0) << e.path() << ": " << again.err;
        EXPECT_NE(again.out.find("of career level 1"), std::string::npos) << again.out;
        EXPECT_NE(again.out.find("outcome: level 1: finished, 3 stars"), std::string::npos) << again.out;
    }
    EXPECT_EQ(attempts, 2) << "the attempt and the level's best";
}

// The levels window offers the best run of a level only where it would play: a file of this
// game and content for that level, not a damaged one or one of another release.
TEST(ReplaysFolder, TheLevelsWindowOffersOnlyBestRunsThatPlay) {
    TestFiles::TempDir dir;
    const std::string folder = dir / "replays";
    fs::create_directories(folder);
    Recording rec;
    std::string why;
    ASSERT_TRUE(LoadReplay(PARKING_SOURCE_DIR "/tests/replays/crash.replay", rec, why)) << why;
    rec.gameVersion = GameVersion();
    rec.content = ContentHashes();
    rec.mode = "Levels";
    auto best = [&](int level, const std::function<void(Recording&)>& change) {
        Recording r = rec;
        r.level = level - 1;
        change(r);
        TestFiles::WriteBytes(folder + "/best-level-" + std::to_string(level) + ".replay", EncodeReplay(r));
    };
    best(1, [](Recording&) {});
    best(2, [](Recording& r) { r.gameVersion = "parking 0.1"; });
    best(3, [](Recording& r) { r.level = 0; });  // another level's run under this one's name
    TestFiles::WriteBytes(folder + "/best-level-4.replay", "not a replay");

    Engine::StaticState::Reset();
    auto store = Engine::PreferenceStore::InMemory();
    Engine::SetPrefs(store.get());
    {
        Engine::Runtime runtime;
        Recorder recorder(runtime, "", folder, {true, true});
        EXPECT_FALSE(Ravelo::Menu::BestRuns::has) << "offered before the game asked";
        recorder.OfferBestRuns(TestContent::Shipped());
        ASSERT_TRUE(Ravelo::Menu::BestRuns::has);
        std::vector<int> offered;
        for (int level = 1; level <= 5; ++level)
            if (Ravelo::Menu::BestRuns::has(level)) offered.push_back(level);
        EXPECT_EQ(offered, std::vector<int>{1});
    }
    EXPECT_FALSE(Ravelo::Menu::BestRuns::has) << "still offered after the recorder went";
    Engine::SetPrefs(nullptr);
}

// In a career level the level's best run drives beside the player unless the settings turned the
// ghost off.
TEST(Ghost, TheBestRunDrivesBesideThePlayerUnlessTheSettingIsOff) {
    TestFiles::TempDir dir;
    const std::string folder = dir / "replays";
    fs::create_directories(folder);
    Recording best;
    std::string why;
    ASSERT_TRUE(LoadReplay(PARKING_SOURCE_DIR "/tests/replays/crash.replay", best, why)) << why;
    ASSERT_FALSE(best.track.empty());
    best.mode = "Levels", best.level = 0;
    TestFiles::WriteBytes(folder + "/best-level-1.replay", EncodeReplay(best));
    const struct {
        const char* setting;
        std::optional<int> stored;
        bool ghost;
    } cases[] = {{"never set", std::nullopt, true}, {"on", 3, true}, {"off", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Engine::StaticState::Reset();
        auto store = Engine::PreferenceStore::InMemory();
        store->WriteText("CurrentScene", "Levels");
        if (c.stored) store->WriteInt("GhostCar", *c.stored);
        Engine::SetPrefs(store.get());
        {
            Engine::Runtime runtime;
            Ravelo::Scenes::RegisterGameScenes(runtime, TestContent::Shipped());
            Recorder recorder(runtime, "", folder, {});
            runtime.Start("City");
            for (int i = 0; i < 5; ++i) runtime.Step();
            EXPECT_EQ(runtime.ActiveScene()->FindFirst<GhostCar>() != nullptr, c.ghost);
        }
        Engine::SetPrefs(nullptr);
    }
}
