#include "Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/LevelWindows.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/GameScenes.h"

namespace App {

namespace {

using Engine::Input;
namespace Objects = Ravelo::Scenes::Objects;

constexpr double FramesPerSecond = 1 / Engine::Time::FixedStep;

// Under the address sanitizer freed memory waits in its quarantine, so resident memory rises
// without a leak; the sanitizer's own leak check judges that build instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryJudged = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryJudged = false;
#else
constexpr bool MemoryJudged = true;
#endif
#else
constexpr bool MemoryJudged = true;
#endif
// The warm-up: a quarter of the run, from one to ten minutes, and at least two visits of the play
// scene (the heap's high water is reached within the first few visits of each scene).
constexpr double MinWarmUpMinutes = 1, MaxWarmUpMinutes = 10;
// Taps a second: brisk in the menus, fewer while driving, so a visit of the play scene lasts.
constexpr float MenuTapsPerSecond = 2, DrivingTapsPerSecond = 0.3f;
// A scene held this long without the taps leaving it is left through one of its ways out, tried
// once a second (a way out may open a window first: the garage's play button).
constexpr double LongestStaySeconds = 20;
// Quits the game; a player who taps it ends the run, the soak plays on.
constexpr const char* PlayScene = "City";
const char* const Untouched[] = {Objects::ExitButton};
// The ways out of a scene, the first one shown and on top is tapped: the windows' buttons come
// before the buttons that open them.
const char* const WaysOut[] = {
    Objects::GarageButton, Kit::WindowNames::FinishExit, Kit::WindowNames::FailedExit, Objects::FreeDriveButton,
    "Level1", Objects::CareerButton,
    // Windows over the garage's bar, then the play button, or the arrows to an owned car.
    "RateLater", "SettingsClose", "PaintClose", "CancelPurchase", Objects::PlayButton, "LeftArrow"};
// Warnings a random player may meet without a fault (a part of the line each): none so far.
const std::vector<std::string> ExpectedWarnings;

struct Counts {
    int unexpected = 0;
    std::vector<std::string> first;  // the first few, for the report
};
Counts g_warnings;

bool Expected(const std::string& text) {
    for (const auto& pattern : ExpectedWarnings)
        if (text.find(pattern) != std::string::npos) return true;
    return false;
}

void CountWarning(const Engine::Log::Line& line) {
    if (line.level != Engine::Log::Level::Warning || Expected(line.text)) return;
    ++g_warnings.unexpected;
    if (g_warnings.first.size() < 5) g_warnings.first.push_back(line.text);
}

double ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024;
}

bool Tappable(Engine::Scene& scene, Engine::UiButton& b) {
    auto* rect = b.Owner().Get<Engine::UiRect>();
    if (!rect || !Engine::Ui::IsInteractable(b)) return false;
    for (const char* name : Untouched)
        if (b.Owner().Name() == name) return false;
    // On top at its centre: a finger there presses this button.
    return Engine::Ui::ButtonAt(scene, rect->rect.Center()) == &b;
}

// A press and release between two frames, where a finger would tap.
void Tap(Engine::UiButton& b) {
    Input::SetScreenSize({Engine::CanvasWidth, Engine::CanvasHeight});
    Input::FeedPointer(b.Owner().Get<Engine::UiRect>()->rect.Center());
    Input::FeedButton(true);
    Input::FeedButton(false);
}

class SoakPlayer {
public:
    SoakPlayer(Engine::Runtime& runtime, std::uint32_t seed) : _rt(runtime), _random(seed) {}

    // Acts between two frames.
    void Act(double seconds) {
        Engine::Scene* scene = _rt.ActiveScene();
        if (!scene) return;
        if (_rt.ActiveSceneName() != _scene) {
            // The first scene is no change.
            if (_seenOne) ++changes;
            _seenOne = true;
            _scene = _rt.ActiveSceneName();
            _arrived = seconds;
            if (_scene == PlayScene) ++playVisits;
        }
        if (seconds >= _nextDrive) Drive(seconds);
        if (seconds - _arrived > LongestStaySeconds) {
            // Only the ways out now, so that a window a way out opened stays open.
            if (seconds >= _nextWayOut) {
                _nextWayOut = seconds + 0.5;
                // None in sight (a window over them): any tap may close what covers them.
                if (!LeaveBy(*scene)) TapAny(*scene);
            }
            return;
        }
        const float rate = _scene == PlayScene ? DrivingTapsPerSecond : MenuTapsPerSecond;
        if (_random.Value01() < rate / FramesPerSecond) TapAny(*scene);
    }

    int taps = 0, changes = 0;
    int playVisits = 0;

private:
    void TapAny(Engine::Scene& scene) {
        std::vector<Engine::UiButton*> shown;
        for (auto* b : scene.FindAll<Engine::UiButton>())
            if (Tappable(scene, *b)) shown.push_back(b);
        if (shown.empty()) return;
        Tap(*shown[_random.Range(0, static_cast<int>(shown.size()))]);
        ++taps;
    }

    bool LeaveBy(Engine::Scene& scene) {
        for (const char* name : WaysOut)
            if (auto* o = scene.FindByName(name); o && o->IsShown())
                if (auto* b = o->Get<Engine::UiButton>(); b && Tappable(scene, *b)) {
                    Tap(*b);
                    ++taps;
                    return true;
                }
        return false;
    }

    // New keys for the next half second to two seconds: throttle, steer and now and then the
    // handbrake.
    void Drive(double seconds) {
        const float throttle[] = {1, 1, 0.5f, 0, -1};
        Input::FeedAxis("Vertical", throttle[_random.Range(0, 5)]);
        Input::FeedAxis("Horizontal", _random.Value01() * 2 - 1);
        Engine::KeyBindings::Feed(Engine::Action::Handbrake, _random.Value01() < 0.1f);
        _nextDrive = seconds + 0.5 + 1.5 * _random.Value01();
    }

    Engine::Runtime& _rt;
    Engine::Random _random;
    std::string _scene;
    bool _seenOne = false;
    double _arrived = 0, _nextDrive = 0, _nextWayOut = 0;
};

}  // namespace

int RunSoak(Engine::Runtime& runtime, double minutes, std::uint32_t seed, std::ostream& out) {
    g_warnings = {};
    Engine::Log::SetObserver(&CountWarning);
    const auto wallStart = std::chrono::steady_clock::now();
    const long long frames = std::llround(minutes * 60 * FramesPerSecond);
    const double warmUpMinutes = std::min(std::clamp(minutes / 4, MinWarmUpMinutes, MaxWarmUpMinutes), minutes);
    const long long warmUp = std::llround(warmUpMinutes * 60 * FramesPerSecond);
    SoakPlayer player(runtime, seed);
    // The high water of resident memory, sampled once a simulated second: during the warm-up, and
    // over the whole run. The scenes differ in size, so only a rising high water is growth.
    double warmKiB = 0, peakKiB = 0;
    long long warmEnd = -1;  // the frame that ended the warm-up
    for (long long i = 0; i < frames; ++i) {
        player.Act(double(i) / FramesPerSecond);
        runtime.Step();
        if (i % 60 == 59 || i + 1 == frames) {
            peakKiB = std::max(peakKiB, ResidentKiB());
            if (warmEnd < 0) warmKiB = peakKiB;
            if (warmEnd < 0 && i + 1 >= warmUp && player.playVisits >= 2) warmEnd = i;
        }
    }
    Engine::Log::SetObserver(nullptr);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double growth = peakKiB - warmKiB;
    const bool grew = MemoryJudged && growth >= SoakGrowthLimitKiB;

    char line[320];
    std::snprintf(line, sizeof line,
                  "soak: %g min (%lld frames) in %.1f s, seed %u: %d taps, %d scene changes; resident memory "
                  "%.1f MiB at most in the warm-up (%.0f s), %+.0f KiB after it%s; %d unexpected warnings",
                  minutes, frames, wall, seed, player.taps, player.changes, warmKiB / 1024,
                  double(warmEnd + 1) / FramesPerSecond, growth, MemoryJudged ? "" : " (not judged: sanitizer)",
                  g_warnings.unexpected);
    out << line << '\n';
    for (const auto& w : g_warnings.first) out << "soak: unexpected warning: " << w << '\n';
    if (grew) out << "soak: resident memory grew by 1 MiB or more after the warm-up\n";
    const bool warmedUp = warmEnd >= 0 && warmEnd + 1 < frames;
    if (!warmedUp) out << "soak: the warm-up never ended (the play scene visited twice): nothing was measured\n";
    return g_warnings.unexpected == 0 && !grew && warmedUp ? 0 : 1;
}

}  // namespace App
