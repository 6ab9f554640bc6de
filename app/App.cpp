#include "App.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Demo.h"
#include "DemoCareer.h"
#include "LevelsTool.h"
#include "PrefsTool.h"
#include "Replay.h"
#include "ScriptPlay.h"
#include "Soak.h"
#include "content/Content.h"
#include "platform/adsdk/Manager.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/PlayerSettings.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "view/AdOverlay.h"
#include "view/ErrorBox.h"
#include "view/InputFeed.h"
#include "view/Overlays.h"
#include "view/Window.h"

namespace App {

namespace {

// How long the end of a run tries to save changes that wait (another process holds the store).
constexpr double HeadlessSaveSeconds = 2;
constexpr double WindowSaveSeconds = 10;

// A seed that differs from launch to launch: the wall clock's nanoseconds, folded to 32 bits.
std::uint32_t ClockSeed() {
    const auto ns = std::chrono::system_clock::now().time_since_epoch().count();
    const auto wide = static_cast<std::uint64_t>(ns);
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

// Changes the store could not take by the end of the run fail it: the player, a playtest or the
// soak must not take lost progress for success. The window waits longer for a store another
// program holds (the player is there to see it), then says so in a box of its own.
int SaveBeforeQuitting(Engine::PreferenceStore& store, const std::string& path, bool window, int status) {
    std::string problem;
    const std::size_t lost = store.SaveBeforeClose(window ? WindowSaveSeconds : HeadlessSaveSeconds, &problem);
    if (lost == 0) return status;
    const std::string line = std::to_string(lost) + (lost == 1 ? " change" : " changes") +
                             " could not be saved to the preference store " + Engine::FaultName(path) + " (" +
                             Engine::OneLine(problem) + ")";
    std::cerr << "parking: " << line << '\n';
    if (window) View::ShowErrorBox(line);
    return status != 0 ? status : 1;
}

int CommandLineError(const std::string& message) {
    std::cerr << "parking: " << message << " (see parking --help)\n";
    return 2;
}

// Headless without a script or the demo: frames of the fixed step for the given seconds, or
// until the game quits.
int RunHeadless(Engine::Runtime& runtime, const App::Options& o) {
    long long frames = o.seconds ? std::llround(*o.seconds / Engine::Time::FixedStep) : -1;
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        runtime.Step();
        if (Engine::Platform::QuitRequested()) break;
    }
    return 0;
}

int Play(Engine::Runtime& runtime, const App::Options& o, const App::Script& script, bool window, int levels) {
    if (window) {
        View::AddOverlay(View::DrawAdverts);
        View::CoverScenesWithAdverts();
    }
    View::WindowOptions w;
    w.screenshot = o.screenshotPath;
    w.renderScale = o.renderScale;
    w.fullscreen = o.fullscreen;
    // A picture for the docs or a test comes out the same on any machine: 1280x720, as built.
    w.playerSettings = o.screenshotPath.empty();
    w.focusPause = w.playerSettings && !o.demo;
    if (o.seconds) w.seconds = *o.seconds;
    else if (!w.screenshot.empty()) w.seconds = App::DefaultScreenshotSeconds;
    if (o.demo) {
        auto demo = App::GetDemoRunner()(runtime, std::cout, levels);
        if (!window) return App::PlayHeadless(*demo, runtime);
        // An attract mode: the window closes when the demo is over.
        if (int status = View::RunWindow(runtime, w, [&] { return demo->Step(); }); status != 0)
            return status;
        return demo->Finish();
    }
    if (o.soakMinutes) return App::RunSoak(runtime, *o.soakMinutes, o.seed, std::cout);
    if (!o.scriptPath.empty()) {
        if (!window) return App::RunScript(script, runtime, std::cerr);
        App::ScriptRun run(script, runtime, std::cerr, true);
        // A playtest's screenshots do not depend on how busy the machine is: full size unless told.
        View::WindowOptions scripted;
        scripted.fullscreen = o.fullscreen;
        scripted.focusPause = false;
        scripted.renderScale = o.renderScale > 0 ? o.renderScale : 1;
        // A window that does not open has said why in one line; the script did not run.
        if (int status = View::RunWindow(runtime, scripted, [&] { return run.Tick(); }); status != 0)
            return status;
        return run.Finish();
    }
    if (!window) return RunHeadless(runtime, o);
    // Only a player's own run opens addresses in the browser; playtests record them.
    Engine::Platform::SetOpensForReal(true);
    return View::RunWindow(runtime, w);
}

}  // namespace

int RunParking(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "prefs") {
        if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
            std::cout << PrefsUsageText();
            return 0;
        }
        return RunPrefsTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "levels") return RunLevelsTool({args.begin() + 1, args.end()}, std::cout, std::cerr);

    App::Options o;
    std::string error;
    if (!App::ParseOptions(args, o, error)) return CommandLineError(error);
    if (o.help || o.helpScript || o.version) {
        std::cout << (o.version ? App::VersionText() : o.help ? App::UsageText() : App::ScriptUsageText());
        return 0;
    }
    if (o.demo && !App::GetDemoRunner()) {
        std::cerr << "demo: not available in this build\n";
        return 1;
    }
    if (std::string why; !o.logPath.empty() && !Engine::Log::OpenFile(o.logPath, &why))
        return CommandLineError("cannot open the log file " + Engine::FaultName(o.logPath) + " (" + why + ")");
    // A script's "expect log" reads every line of the run.
    if (!o.scriptPath.empty()) Engine::Log::StartCapture();
    // The player's settings, before the script: its `key forward` presses the key bound to the
    // action. The bindings hold for playtests, which leave the file as it is; the demo and the
    // soak are automated players on a fresh store, and on the default settings, unless told
    // otherwise.
    if (!o.settingsPath.empty() || !(o.demo || o.soakMinutes))
        Engine::PlayerSettings::Load(!o.settingsPath.empty() ? o.settingsPath : Engine::PlayerSettings::DefaultPath(),
                                     o.scriptPath.empty());
    App::Script script;
    if (!o.scriptPath.empty() && !App::LoadScript(o.scriptPath, script, error)) {
        std::cerr << error << '\n';
        return App::ScriptBroken;
    }

    const bool window = !o.headless;
    if (window && !View::DisplayAvailable()) {
        if (!o.screenshotPath.empty())
            return CommandLineError("--screenshot needs a window, and no display was found");
        Engine::Log::Error("no display found (DISPLAY and WAYLAND_DISPLAY name none that opens); "
                           "use --headless to play without a window");
        return 1;
    }
    // A window draws anew each launch (the players online, for one); a headless run repeats.
    if (o.seedGiven || !window) Engine::Random::Game().Reseed(o.seed);
    else Engine::Random::Game().Reseed(ClockSeed());
    if (!o.adsSettingsPath.empty()) AdSdk::SetSettingsPath(o.adsSettingsPath);
    // Headless adverts end by themselves; in the window they wait for the player's close button,
    // except in the demo's attract mode, which has no player.
    AdSdk::SetClosesByItself(!window || o.demo);
    // A bad content file stops the game before it touches the store.
    Ravelo::Content content;
    try {
        content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    } catch (const std::exception& e) {
        std::cerr << "parking: " << e.what() << '\n';
        return 1;
    }

    if (!o.replayPath.empty()) {
        App::ReplayOptions r;
        r.path = o.replayPath;
        r.force = o.force;
        r.window = window;
        return App::RunReplay(r, content, std::cout, std::cerr);
    }
    // The demo and the soak play from a fresh store unless they are given one.
    std::unique_ptr<App::FreshStore> fresh;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::string storePath;
    try {
        if ((o.demo || o.soakMinutes) && o.prefsPath.empty()) fresh = std::make_unique<App::FreshStore>();
        storePath = !o.prefsPath.empty() ? o.prefsPath : fresh ? fresh->Path() : Engine::PreferenceStore::DefaultPath();
        store = Engine::PreferenceStore::OpenFile(storePath);
    } catch (const std::runtime_error& e) {
        std::cerr << "parking: " << e.what() << '\n';
        return 1;
    }
    Engine::SetPrefs(store.get());
    int status = 0;
    {
        // The runtime goes first: its scene's components may write the store as they go.
        Engine::Runtime runtime;
        // The first run picks the control layout by it.
        Engine::Input::SetTouchScreen(window && View::TouchScreenPresent());
        Ravelo::Scenes::RegisterGameScenes(runtime, content);
        // A player's own run in the window keeps its attempts in the replays folder.
        const bool ownRun = window && !o.demo && !o.soakMinutes && o.scriptPath.empty();
        std::optional<App::Recorder> recorder;
        const std::string folder = !o.replaysFolder.empty() ? o.replaysFolder
                                   : ownRun                 ? App::ReplaysFolderFor(storePath)
                                                            : std::string();
        if (!folder.empty() || !o.recordPath.empty()) {
            recorder.emplace(runtime, o.recordPath, folder,
                             App::Recorder::Adverts{!window || o.demo, window});
            recorder->StartWholeRun(Ravelo::Scenes::FirstScene);
            if (window) recorder->OfferBestRuns(content);
        }
        runtime.Start(Ravelo::Scenes::FirstScene);
        status = Play(runtime, o, script, window, content.LevelCount());
        // A recording that cannot be written has said so; the run's own status stands.
        if (recorder) recorder->Finish();
    }
    Engine::SetPrefs(nullptr);
    return SaveBeforeQuitting(*store, storePath, window, status);
}

}  // namespace App
