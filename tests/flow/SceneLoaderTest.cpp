/*
 * Drives a scene loader through whole scene switches, by direct calls and through the SceneEvents
 * channel, and checks what it leaves in the preference store. A request writes its mode at once,
 * but the scene changes only after the closing animation, so the tests look at the store first and
 * then run frames. The loader needs a start pass before it acts on the first free drive or hears
 * the channel, and it saves its FirstOnline flag when it is destroyed. The last two tests swap in
 * a store that outlives the harness to see that flag after the run.
 */
#include "flow/SceneLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>

#include "FlowScenes.h"
#include "flow/SceneEvents.h"
#include "testing/Harness.h"

namespace {

using namespace Ravelo::Scenes;

// Every scene as the game builds them: a transition and a router.
void RoutedScene(Engine::Scene& s) {
    FlowTest::AddTransition(s);
    s.CreateObject("Router").Add<SceneLoader>();
}

class Router : public ::testing::Test {
protected:
    Router() {
        h.Register("Garage", RoutedScene);
        h.Register("City", RoutedScene);
    }

    // Builds the first scene and runs its start pass.
    SceneLoader& Start() {
        // Build alone does not start the loader; the one frame after it does. Tests that need a
        // loader not yet started call Build themselves.
        h.Build(RoutedScene, "Play");
        h.Frames(1);
        return Loader();
    }
    // Looked up again on each call, because every switch brings a new loader and a kept reference
    // would point into the scene that is gone.
    SceneLoader& Loader() { return *h.scene().FindFirst<SceneLoader>(); }
    const std::string& SceneName() { return h.runtime().ActiveSceneName(); }
    bool Reach(const std::string& name) {
        return h.FramesUntil([&] { return SceneName() == name; }, 120);
    }
    // A missing key gives nullopt, which keeps "nothing written" apart from an empty text.
    std::optional<std::string> Mode() {
        if (!h.prefs().Exists("CurrentScene")) return std::nullopt;
        return h.prefs().ReadText("CurrentScene");
    }

    Engine::Harness h;
};

struct Request {
    const char* name;
    std::function<void(SceneLoader&)> send;
    std::optional<std::string> mode;  // written before the switch
    const char* scene;
    bool counted;  // a return to the garage
};

void PrintTo(const Request& r, std::ostream* os) { *os << r.name; }

class Requests : public Router, public ::testing::WithParamInterface<Request> {};

// Each request is checked twice: in its own frame, when the mode is stored and "Play" is still
// active, and after the switch. LoadLevels and LoadTraffic both end in "City" and differ only in
// the stored mode.
TEST_P(Requests, WriteTheModeAndSwitch) {
    const auto& r = GetParam();
    r.send(Start());
    EXPECT_EQ(Mode(), r.mode) << "in the frame of the request";
    EXPECT_EQ(SceneName(), "Play") << "the switch waits for the closing animation";
    ASSERT_TRUE(Reach(r.scene));
    EXPECT_EQ(h.prefs().Exists("IsFirstLaunch"), r.counted);
}

INSTANTIATE_TEST_SUITE_P(
    Router, Requests,
    ::testing::Values(
        Request{"LoadLevels", [](SceneLoader& l) { l.LoadLevels(); }, "Levels", "City", false},
        Request{"LoadTraffic", [](SceneLoader& l) { l.LoadTraffic(); }, "City", "City", false},
        Request{"FirstOnlineLoad", [](SceneLoader& l) { l.FirstOnlineLoad(); }, "City", "City", false},
        Request{"LoadGarage", [](SceneLoader& l) { l.LoadGarage(); }, std::nullopt, "Garage", true},
        Request{"SendLoadLevels", [](SceneLoader&) { SceneEvents::SendLoadLevels(); }, "Levels", "City", false},
        Request{"SendLoadCity", [](SceneLoader&) { SceneEvents::SendLoadCity(); }, "City", "City", false},
        Request{"SendLoadGarage", [](SceneLoader&) { SceneEvents::SendLoadGarage(); }, std::nullopt, "Garage",
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Router, LoadGarageCountsReturnsAndTheCountStopsAtItsTop) {
    constexpr int most = std::numeric_limits<int>::max();
    // The last two rows pin the upper end: one below the largest int still counts up, and the
    // largest int stays as it is instead of overflowing.
    const std::pair<std::optional<int>, int> rows[] = {{std::nullopt, 1}, {0, 1}, {4, 5}, {most - 1, most}, {most, most}};
    for (auto [before, after] : rows) {
        SCOPED_TRACE(before ? std::to_string(*before) : "missing");
        if (before) h.prefs().WriteInt("IsFirstLaunch", *before);
        else h.prefs().Delete("IsFirstLaunch");
        // No frame runs after the call, so the count must be written during the request. The next
        // row's Start replaces the scene before the pending switch can finish.
        Start().LoadGarage();
        EXPECT_EQ(h.prefs().ReadInt("IsFirstLaunch", -1), after);
    }
}

TEST_F(Router, ModeKeyIsTheScenesChoice) {
    auto& loader = Start();
    loader.SetModePrefName("Mode");
    loader.LoadLevels();
    EXPECT_EQ(h.prefs().ReadText("Mode"), "Levels");
    EXPECT_FALSE(Mode());
}

// The first free drive happens once per player: not before the loader starts, not twice in a
// frame, not when a stored flag says it was done.
TEST_F(Router, FirstOnlineLoadRunsOncePerPlayer) {
    h.Build(RoutedScene, "Play");
    Loader().FirstOnlineLoad();
    EXPECT_FALSE(Mode()) << "before the loader has started";

    h.Frames(1);
    Loader().FirstOnlineLoad();
    EXPECT_EQ(Mode(), "City");
    // With the key removed, a second write in this frame would show up as a mode that exists
    // again.
    h.prefs().Delete("CurrentScene");
    Loader().FirstOnlineLoad();
    EXPECT_FALSE(Mode()) << "a second press in the same frame";

    ASSERT_TRUE(Reach("City"));
    EXPECT_EQ(h.prefs().ReadInt("FirstOnline", -1), 1) << "saved when the loader's scene gave way";
    h.Frames(1);
    Loader().FirstOnlineLoad();
    h.Frames(120);
    EXPECT_FALSE(Mode()) << "a later scene's loader reads the saved flag";
    EXPECT_EQ(SceneName(), "City");
    // A null operation shows that the refused call started no load at all, which the unchanged
    // scene name alone could not tell, as the request also leads to "City".
    EXPECT_EQ(SceneTransition::Current()->_loadingSceneOperation, nullptr);
}

// The flag goes to the store on every destruction, changed or not.
TEST_F(Router, DestructionWritesTheFlag) {
    struct Case {
        std::optional<int> stored;
        bool firstDrive;
        int written;
    };
    // The stored number is read as a yes or no and written back as 0 or 1, so a stored 7 comes out
    // as 1. The last row starts with no key and gets its 1 from the drive.
    const Case cases[] = {{std::nullopt, false, 0}, {0, false, 0}, {1, false, 1}, {7, false, 1}, {std::nullopt, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(-1) << ", first drive " << c.firstDrive);
        if (c.stored) h.prefs().WriteInt("FirstOnline", *c.stored);
        else h.prefs().Delete("FirstOnline");
        auto& loader = Start();
        if (c.firstDrive) loader.FirstOnlineLoad();
        h.scene().Destroy(loader.Owner());
        h.Frames(1);
        ASSERT_TRUE(h.prefs().Exists("FirstOnline"));
        EXPECT_EQ(h.prefs().ReadInt("FirstOnline"), c.written);
    }
}

TEST_F(Router, HandlersLeaveTheChannelWithTheLoader) {
    auto& loader = Start();
    // Three subscriptions, matching the three Send functions, all held by the one loader; the next
    // test checks that each entry is that loader.
    EXPECT_EQ(Engine::Harness::SubscribedInstances().size(), 3u);
    h.scene().Destroy(loader.Owner());
    h.Frames(1);
    EXPECT_TRUE(Engine::Harness::SubscribedInstances().empty());

    SceneEvents::SendLoadGarage();
    SceneEvents::SendLoadCity();
    SceneEvents::SendLoadLevels();
    h.Frames(120);
    EXPECT_EQ(SceneName(), "Play");
    EXPECT_FALSE(Mode());
    EXPECT_FALSE(h.prefs().Exists("IsFirstLaunch"));
}

TEST_F(Router, HandlersLeaveTheChannelWithTheScene) {
    Start().LoadTraffic();
    ASSERT_TRUE(Reach("City"));
    auto subscribed = Engine::Harness::SubscribedInstances();
    // Zero here also proves that the old loader took its handlers with it when its scene was
    // replaced.
    EXPECT_EQ(subscribed.size(), 0u) << "the new loader has not started yet";
    h.Frames(1);
    subscribed = Engine::Harness::SubscribedInstances();
    ASSERT_EQ(subscribed.size(), 3u);
    for (auto* p : subscribed) EXPECT_EQ(p, &Loader());
}

// Two runs one after the other on the same store file: the first free drive of the first run
// is remembered by the second. Each run ends in the frame the play scene activates, before its
// loader has started: that loader knows no flag and must not overwrite the saved one.
TEST(RouterAcrossRuns, FirstOnlineLoadSurvivesARestart) {
    // The process id keeps test runs side by side from sharing a file, and the remove clears one
    // left by an earlier run with the same id.
    const auto path = std::filesystem::temp_directory_path() / ("flow-restart-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(path);
    auto run = [&](bool expectDrive) {
        // The store is declared before the harness and so is destroyed after it, which lets
        // loaders that die with the harness still write to it.
        auto store = Engine::PreferenceStore::OpenFile(path.string());
        Engine::Harness h;
        Engine::SetPrefs(store.get());
        h.Register("City", RoutedScene);
        h.Build(RoutedScene, "Garage");
        h.Frames(1);
        // The first run leaves its mode in the file; without this the second run would find the
        // key and seem to have driven.
        store->Delete("CurrentScene");
        h.scene().FindFirst<SceneLoader>()->FirstOnlineLoad();
        EXPECT_EQ(store->Exists("CurrentScene"), expectDrive);
        // In the second run nothing is loading, so this runs through its 120 frames and the scene
        // stays "Garage".
        h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "City"; }, 120);
        EXPECT_EQ(h.runtime().ActiveSceneName() == "City", expectDrive);
        EXPECT_EQ(store->ReadInt("FirstOnline", -1), 1);
    };
    run(true);
    run(false);
    // Removing a path that does not exist is no error, so the side files need not be there.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace

namespace {

// Quitting the game unloads the scene: the loader still saves its flag into the run's store.
TEST(RouterTeardown, SavesTheFlagWhenTheRunEnds) {
    // Lives outside the inner block: the harness is torn down at the closing brace and the value
    // is read afterwards. The expected 0 is a real write, since a missing key would read as -1.
    auto store = Engine::PreferenceStore::InMemory();
    {
        Engine::Harness h;
        Engine::SetPrefs(store.get());
        h.Build(RoutedScene, "Garage");
        h.Frames(1);
    }
    EXPECT_EQ(store->ReadInt("FirstOnline", -1), 0);
}

}  // namespace
