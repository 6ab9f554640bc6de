// A replay under the viewer's hand: whatever the speeds, pauses, cameras and moves, the car stands
// at a frame exactly where a straight play puts it, and the controls' keys and timeline move the
// replay where they say.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "Replay.h"
#include "ReplayFile.h"
#include "ReplayViewer.h"
#include "platform/engine/Input.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/UiRect.h"
#include "scenes/game/Registry.h"
#include "scenes/play/CityObjects.h"
#include "support/Files.h"
#include "support/ShippedContent.h"
#include "testing/VirtualDisplay.h"
#include "view/ReplayBar.h"

using namespace App;
namespace fs = std::filesystem;

namespace {

Recording Load(const std::string& name) {
    Recording rec;
    std::string why;
    EXPECT_TRUE(LoadReplay(PARKING_SOURCE_DIR "/tests/replays/" + name + ".replay", rec, why)) << why;
    return rec;
}

std::uint64_t Pose(ReplayViewer& v) { return PoseHash(v.Runtime().ActiveScene()); }

}  // namespace

// Played in uneven window frames at every speed, with pauses and a camera of the viewer's own, then
// moved back and forth: each frame's pose is the one a straight play gives.
TEST(ReplayViewer, MovingToAFrameGivesThePoseThatPlayingToItGave) {
    for (const char* name : {"career-autopilot", "crash", "freedrive-coin"}) {
        SCOPED_TRACE(name);
        const Recording rec = Load(name);
        ASSERT_FALSE(rec.frames.empty());
        const ReplayResult straight = PlayRecording(rec, TestContent::Shipped(), false);

        std::map<std::size_t, std::uint64_t> played;  // frames played -> the car's pose then
        ReplayResult watched;
        bool switched = false;
        {
            ReplayViewer v(rec, TestContent::Shipped());
            const double windowFrames[] = {1 / 60.0, 1 / 144.0, 1 / 30.0, 0.07};
            for (int i = 0; !v.AtEnd(); ++i) {
                ASSERT_LT(i, 100000) << "the replay never reached its end";
                v.speed = (i / 25) % View::ReplaySpeedCount;
                v.paused = i % 50 == 49;
                if (!switched && v.Frame() > v.Frames() / 2 && v.HasCameras()) switched = v.NextCamera();
                v.Advance(windowFrames[i % 4]);
                played[v.Frame()] = Pose(v);
            }
            watched = v.Result();
        }
        EXPECT_TRUE(switched) << "no camera to switch";
        EXPECT_EQ(watched.played, rec.frames.size());
        EXPECT_EQ(watched.poseHashes, straight.poseHashes);
        EXPECT_EQ(watched.outcomes, straight.outcomes);
        EXPECT_EQ(watched.end, straight.end);

        ReplayViewer v(rec, TestContent::Shipped());
        const std::size_t n = rec.frames.size();
        // Forward and back, a frame back, and then back from each twentieth of the run, so that some
        // moves start inside a scene's transition or an attempt's end.
        std::vector<std::size_t> wants = {n * 3 / 4, n / 4, n * 3 / 4 - 1, n / 2, 1, n, n / 3, 0};
        for (std::size_t k = 20; k-- > 0;) wants.push_back(n * k / 20);
        for (std::size_t want : wants) {
            // The nearest frame the play above stopped at (its last frame is one).
            const auto at = played.lower_bound(want);
            ASSERT_NE(at, played.end());
            v.Seek(at->first);
            ASSERT_EQ(v.Frame(), at->first);
            EXPECT_EQ(Pose(v), at->second) << "frame " << at->first;
        }
    }
}

// The keys and the timeline, one press at a time.
TEST(ReplayViewer, TheControlsMoveTheReplayWhereTheySay) {
    using Engine::Input;
    using Engine::Key;
    const Recording rec = Load("crash");
    ReplayViewer v(rec, TestContent::Shipped());
    ReplayControls controls(v);
    auto press = [&](std::initializer_list<Key> keys) {
        Input::SetScreenSize({Engine::CanvasWidth, Engine::CanvasHeight});
        for (Key k : keys) Input::FeedKey(k, true);
        controls.Take();
        for (Key k : keys) Input::FeedKey(k, false);
    };
    v.Seek(120);
    press({Key::Space});
    EXPECT_TRUE(v.paused);
    press({Key::Right});
    EXPECT_EQ(v.Frame(), 121u);
    press({Key::Left});
    press({Key::Left});
    EXPECT_EQ(v.Frame(), 119u);
    press({Key::Shift, Key::Right});
    EXPECT_EQ(v.Frame(), v.FrameAt(v.SecondsAt(119) + 1));
    // Held, an arrow steps again once it has been down a while, then every picture.
    const std::size_t from = v.Frame();
    Input::FeedKey(Key::Right, true);
    for (double dt : {0.0, ReplayControls::RepeatAfter / 2, ReplayControls::RepeatAfter / 2, 0.02, 0.02})
        controls.Take(dt);
    Input::FeedKey(Key::Right, false);
    controls.Take(0.02);
    EXPECT_EQ(v.Frame(), from + 4);
    for (int i = 0; i < 6; ++i) press({Key::Up});
    EXPECT_EQ(v.speed, View::ReplaySpeedCount - 1);
    for (int i = 0; i < 6; ++i) press({Key::Down});
    EXPECT_EQ(v.speed, 0);
    press({Key::Home});
    EXPECT_EQ(v.Frame(), 0u);
    press({Key::Left});
    EXPECT_EQ(v.Frame(), 0u) << "a step back from the start";
    press({Key::End});
    EXPECT_TRUE(v.AtEnd());
    press({Key::Escape});  // the pause key at the end plays again from the start
    EXPECT_EQ(v.Frame(), 0u);
    EXPECT_FALSE(v.paused);
    EXPECT_FALSE(controls.leave);
    press({Key::Q});
    EXPECT_TRUE(controls.leave);

    // A press on the timeline's middle moves there; dragged to its start while held, the replay
    // follows; let go, the drag is over.
    float y = -1;
    for (float at = 0; at < 120 && y < 0; at += 1)
        if (View::HitReplayBar({640, at}).control == View::ReplayControl::Timeline) y = at;
    ASSERT_GE(y, 0) << "no timeline on the bar";
    const double length = v.SecondsAt(v.Frames());
    Input::FeedPointer({640, y});
    Input::FeedButton(true);
    press({});
    EXPECT_TRUE(controls.dragging);
    EXPECT_NEAR(v.SecondsAt(v.Frame()), View::TimelineShare({640, y}) * length, 0.1);
    Input::FeedPointer({0, y});
    press({});
    EXPECT_EQ(v.Frame(), 0u);
    Input::FeedButton(false);
    press({});
    EXPECT_FALSE(controls.dragging);
}

// An attempt's recording ends with the frame that left its scene (here the leave window's way to
// the garage): watched, the picture stays on the attempt's scene, and the report is of the whole.
TEST(ReplayViewer, AnAttemptWatchedEndsOnItsOwnScene) {
    using Engine::Input;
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
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) runtime.Step();
        };
        frames(30);
        Input::FeedKey(Engine::Key::Escape, true);  // the leave window
        frames(1);
        Input::FeedKey(Engine::Key::Escape, false);
        frames(5);
        auto* exit = runtime.ActiveScene()->FindByName(Ravelo::Scenes::Objects::LeaveConfirmButton);
        ASSERT_NE(exit, nullptr) << "no leave window";
        Input::SetScreenSize({Engine::CanvasWidth, Engine::CanvasHeight});
        Input::FeedPointer(exit->Get<Engine::UiRect>()->rect.Center());
        Input::FeedButton(true);
        frames(1);
        Input::FeedButton(false);
        for (int i = 0; i < 300 && runtime.ActiveSceneName() == "City"; ++i) frames(1);
        ASSERT_EQ(runtime.ActiveSceneName(), "Garage");
        recorder.Finish();
    }
    Engine::SetPrefs(nullptr);
    std::string path;
    for (const auto& e : fs::directory_iterator(folder)) path = e.path().string();
    Recording rec;
    std::string why;
    ASSERT_TRUE(LoadReplay(path, rec, why)) << why;

    ReplayViewer v(rec, TestContent::Shipped());
    v.stopBeforeLeaving = true;
    v.Seek(rec.frames.size());
    EXPECT_TRUE(v.AtEnd());
    EXPECT_EQ(v.Frame(), rec.frames.size() - 1);
    EXPECT_EQ(v.Runtime().ActiveSceneName(), "City");
    EXPECT_NE(v.Runtime().ActiveScene()->FindByName(Ravelo::Scenes::Objects::LeaveWindow), nullptr);
    const ReplayResult r = v.Result();
    EXPECT_EQ(r.played, rec.frames.size());
    EXPECT_EQ(r.poseHashes, rec.poseHashes);
    EXPECT_EQ(r.end, rec.end);
}

// In the window, with the keys a player presses: End plays to the end, where the report is the
// straight play's, Home goes back to the start and plays, Q leaves.
TEST(ReplayViewer, InTheWindowTheKeysMoveItAndQLeaves) {
    if (View::VirtualDisplay::FindXvfb().empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb)";
    View::VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    TestFiles::EnvVar screen("DISPLAY", display.Name().c_str());
    TestFiles::EnvVar software("LIBGL_ALWAYS_SOFTWARE", "1");
    TestFiles::EnvVar sound("SDL_AUDIODRIVER", "dummy");
    const Recording rec = Load("crash");
    const ReplayResult straight = PlayRecording(rec, TestContent::Shipped(), false);

    ReplayViewer v(rec, TestContent::Shipped());
    auto key = [](SDL_Scancode code) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
        }
    };
    int frame = 0;
    bool atEnd = false, backAtStart = false;
    ReplayResult whole;
    const int status = WatchInWindow(v, [&] {
        switch (++frame) {
            case 3: key(SDL_SCANCODE_END); break;
            case 5:
                atEnd = v.AtEnd();
                whole = v.Result();
                key(SDL_SCANCODE_HOME);
                break;
            case 7:
                // Two window frames after Home: a few frames in, more when a frame is slow (the
                // sanitizer's build on a busy machine), and far from the end.
                backAtStart = v.Frame() < v.Frames() / 2 && !v.paused;
                key(SDL_SCANCODE_Q);
                break;
            default:
                if (frame > 100) {  // the keys never reached it: the window closes
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
                break;
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(atEnd);
    EXPECT_TRUE(backAtStart);
    EXPECT_EQ(whole.poseHashes, straight.poseHashes);
    EXPECT_EQ(whole.end, straight.end);
    EXPECT_LT(frame, 20) << "Q did not leave";
}
