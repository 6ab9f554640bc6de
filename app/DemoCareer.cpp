#include "DemoCareer.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "Steps.h"
#include "planner/LevelProblem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/ParkingLevel.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/GameScenes.h"
#include "state/PrefKeys.h"

namespace App {

namespace {

using Engine::Input;
using Kit::Autopilot;
namespace Objects = Ravelo::Scenes::Objects;

constexpr const char* GarageScene = "Garage";
constexpr const char* PlayScene = "City";
// Longest a level may take, game seconds: its clock ends it well before.
constexpr double LevelSeconds = 300;
// The free drive after the career, game seconds.
constexpr double FreeDriveSeconds = 120;
// "ControlType" of the on-screen arrows, which take the place of the keys in the play scene.
constexpr int ArrowsLayout = 1;
// More than the garage has cars: its arrows wrap.
constexpr int MaxCarTaps = 32;
constexpr double MaxAdvertSeconds = 60;

struct LevelReport {
    bool finished = false;
    int stars = 0, touches = 0;
    float timeLeft = 0;
    std::string problem;
};

// The demo's hands: frames, taps and the autopilot. It plays as a coroutine that hands every
// frame back to the loop driving it: the fixed step headless, the window's clock in a window.
class Player {
public:
    Player(Engine::Runtime& runtime, std::ostream& out, int levels) : _rt(runtime), _out(out), _levels(levels) {}

    Steps<int> Run() {
        const double gameStart = Engine::Time::Now();
        const auto wallStart = std::chrono::steady_clock::now();
        int finished = 0, stars = 0;
        bool ok = co_await ToFirstLevel();
        for (int n = 1; ok && n <= _levels; ++n) {
            LevelReport r = co_await PlayLevel();
            Report(n, r);
            if (!r.finished) {
                co_await LeaveLevel();
                break;
            }
            ++finished;
            stars += r.stars;
            const bool last = n == _levels;
            ok = co_await TapAndReload(last ? Kit::WindowNames::FinishExit : Kit::WindowNames::FinishContinue);
            if (last && ok) ok = co_await ReachScene(GarageScene, 10);
        }
        if (ok && finished == _levels) {
            const int coins = co_await DriveTheCity();
            if (coins >= 0) _out << "city: " << coins << (coins == 1 ? " coin" : " coins") << '\n';
        }
        if (!_problem.empty()) _out << "demo: " << _problem << '\n';
        const double simulated = Engine::Time::Now() - gameStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char line[160];
        std::snprintf(line, sizeof line, "career: %d/%d levels, %d stars; simulated %.1f s in %.2f s (%.0f\u00d7)",
                      finished, _levels, stars, simulated, wall, wall > 0 ? simulated / wall : 0.0);
        _out << line << '\n';
        co_return finished == _levels && _problem.empty() ? 0 : 1;
    }

private:
    Engine::Scene& Scene() { return *_rt.ActiveScene(); }

    Steps<bool> FramesUntil(std::function<bool()> done, double seconds) {
        for (long i = 0, n = static_cast<long>(seconds / Engine::Time::FixedStep); i < n; ++i) {
            if (done()) co_return true;
            co_await NextFrame{};
        }
        co_return done();
    }

    Steps<bool> ReachScene(std::string name, double seconds) {
        if (co_await FramesUntil([&] { return _rt.ActiveSceneName() == name; }, seconds)) co_return true;
        _problem = "scene " + name + " did not come within " + std::to_string(static_cast<int>(seconds)) +
                   " s (still in " + _rt.ActiveSceneName() + ")";
        co_return false;
    }

    // The shown, interactable button named `name`, topmost at its centre.
    Engine::UiButton* Button(const std::string& name, Engine::Vec2& centre) {
        for (auto* b : Scene().FindAll<Engine::UiButton>()) {
            const Engine::SceneObject& o = b->Owner();
            if (o.Name() != name || o.Get<Engine::UiButton>() != b) continue;
            auto* rect = o.Get<Engine::UiRect>();
            if (rect && Engine::Ui::IsInteractable(*b)) {
                centre = rect->rect.Center();
                if (Engine::Ui::ButtonAt(Scene(), centre) == b) return b;
            }
        }
        return nullptr;
    }

    // Moves the pointer onto the button, presses and releases it, as a player does; waits for
    // an advert to end and the button to be there first.
    Steps<bool> Tap(std::string name, double seconds = 5) {
        Engine::Vec2 centre{0};
        // A full-screen advert lets nothing through; the demo's adverts end by themselves.
        co_await FramesUntil([] { return !Engine::Ui::IsCovered(); }, MaxAdvertSeconds);
        if (!co_await FramesUntil([&] { return Button(name, centre) != nullptr; }, seconds)) {
            _problem = "no button " + name + " to tap in " + _rt.ActiveSceneName();
            co_return false;
        }
        const Engine::Vec2 size = Input::ScreenSize();
        Input::FeedPointer({centre.x * size.x / Engine::CanvasWidth, centre.y * size.y / Engine::CanvasHeight});
        co_await NextFrame{};
        Input::FeedButton(true);
        co_await NextFrame{};
        Input::FeedButton(false);
        co_await NextFrame{};
        co_return true;
    }

    // Taps a button that loads a scene, and waits for that scene to be live.
    Steps<bool> TapAndReload(std::string button) {
        const int generation = _rt.SceneGeneration();
        if (!co_await Tap(button)) co_return false;
        if (co_await FramesUntil([&] { return _rt.SceneGeneration() != generation; }, 5)) co_return true;
        _problem = button + " loaded no scene";
        co_return false;
    }

    // The boot, then the garage's play, career and first level buttons. The autopilot drives
    // the first car, which every level is laid out for, with the keys: the garage's arrows bring
    // that car back, and a store set to the on-screen arrows is switched to the keys.
    Steps<bool> ToFirstLevel() {
        if (!co_await ReachScene(GarageScene, 10)) co_return false;
        namespace State = Ravelo::State;
        for (int taps = 0; State::Read(State::CarIndex) != 0; ++taps)
            if (taps == MaxCarTaps || !co_await Tap(Objects::LeftArrow)) {
                if (_problem.empty()) _problem = "the garage's arrows did not bring back the first car";
                co_return false;
            }
        if (State::Read(State::ControlType) == ArrowsLayout &&
            !(co_await Tap(Objects::SettingsButton) && co_await Tap(Objects::ControlKeyboard) &&
              co_await Tap(Objects::SettingsClose)))
            co_return false;
        co_return co_await Tap(Objects::PlayButton) && co_await Tap(Objects::CareerButton) &&
            co_await Tap(std::string(Objects::LevelPrefix) + "1") && co_await ReachScene(PlayScene, 10);
    }

    Steps<LevelReport> PlayLevel() {
        LevelReport r;
        std::optional<Autopilot> pilot;
        // The car may come a frame after the level; once both are there, a level without a
        // way in is not tried again.
        if (!co_await FramesUntil([&] { return pilot.emplace(Scene(), Planner::LevelPlanner(Scene())).Ready() || pilot->HasCar(); }, 5) ||
            !pilot->Ready()) {
            r.problem = pilot->Problem();
            co_return r;
        }
        Autopilot::State state = Autopilot::State::Driving;
        co_await FramesUntil([&] { return (state = pilot->Step()) != Autopilot::State::Driving; }, LevelSeconds);
        if (auto* level = pilot->Level()) {
            r.touches = level->Touches();
            r.timeLeft = level->TimeLeft();
            r.stars = level->Stars();
        }
        r.finished = state == Autopilot::State::Parked;
        if (!r.finished) r.problem = state == Autopilot::State::Driving ? "still driving" : pilot->Problem();
        co_return r;
    }

    // Free drive from the garage: the autopilot drives the city's round for two minutes of game
    // time, then the pause button's leave window goes back to the garage. The coins collected on
    // the way, or -1 when it could not drive.
    Steps<int> DriveTheCity() {
        namespace State = Ravelo::State;
        if (!(co_await Tap(Objects::PlayButton) && co_await Tap(Objects::FreeDriveButton) &&
              co_await ReachScene(PlayScene, 10)))
            co_return -1;
        std::optional<Autopilot> pilot;
        if (!co_await FramesUntil([&] { return pilot.emplace(Scene()).Ready() && pilot->FreeDrive(); }, 5)) {
            _problem = "free drive: " + pilot->Problem();
            co_return -1;
        }
        const int before = State::Read(State::AllCoinCount);
        Autopilot::State state = Autopilot::State::Driving;
        co_await FramesUntil([&] { return (state = pilot->Step()) != Autopilot::State::Driving; }, FreeDriveSeconds);
        Autopilot::Release();
        const int coins = State::Read(State::AllCoinCount) - before;
        if (state == Autopilot::State::Failed) _problem = "free drive: " + pilot->Problem();
        if (co_await Tap(Objects::PauseButton)) co_await Tap(Objects::LeaveConfirmButton);
        co_await ReachScene(GarageScene, 10);
        co_return coins;
    }

    // Out of a level that did not finish: the failed window's exit, else the play scene's pause
    // button and its leave window, back through the transition.
    Steps<> LeaveLevel() {
        Engine::Vec2 centre;
        if (Button(Kit::WindowNames::FailedExit, centre))
            co_await TapAndReload(Kit::WindowNames::FailedExit);
        else if (co_await Tap(Objects::PauseButton))
            co_await Tap(Objects::LeaveConfirmButton);
        co_await ReachScene(GarageScene, 10);
    }

    void Report(int n, const LevelReport& r) {
        _out << "level " << n << ": ";
        if (r.finished) _out << r.stars << (r.stars == 1 ? " star, " : " stars, ");
        else _out << "failed (" << r.problem << "), ";
        // Out at once: a pipe's reader sees each level as it ends, and a killed run keeps its lines.
        _out << r.touches << (r.touches == 1 ? " touch, " : " touches, ") << Kit::ClockText(r.timeLeft) << " left"
             << std::endl;
    }

    Engine::Runtime& _rt;
    std::ostream& _out;
    int _levels;  // the career's length
    std::string _problem;
};

// The demo as the app drives it.
class CareerDemo final : public DemoPlay {
public:
    CareerDemo(Engine::Runtime& runtime, std::ostream& out, int levels)
        : _player(runtime, out, levels), _run(_player.Run()) {}
    bool Step() override { return _run.Step(); }
    // A run cut short (the window closed) has finished nothing.
    int Finish() override { return _run.Over() ? _run.Result() : 1; }

private:
    Player _player;
    StepsRun<int> _run;
};

[[maybe_unused]] const bool Registered = [] {
    SetDemoRunner(&StartCareerDemo);
    SetAutopilotRunner(&TakeOverLevel);
    return true;
}();

}  // namespace

std::unique_ptr<DemoPlay> StartCareerDemo(Engine::Runtime& runtime, std::ostream& out, int levels) {
    return std::make_unique<CareerDemo>(runtime, out, levels);
}

int RunCareerDemo(Engine::Runtime& runtime, std::ostream& out, int levels) {
    return PlayHeadless(*StartCareerDemo(runtime, out, levels), runtime);
}

AutopilotStep TakeOverLevel(Engine::Runtime& runtime) {
    struct State {
        std::optional<Autopilot> pilot;
        int generation = 0;
        int waited = 0;
    };
    auto s = std::make_shared<State>();
    s->generation = runtime.SceneGeneration();
    return [&runtime, s](std::string& failure) {
        if (runtime.SceneGeneration() != s->generation) {
            failure = "the scene changed under the autopilot";
            return AutopilotState::Failed;
        }
        // The car may come a frame after the level: wait a little for both.
        if (!s->pilot || !s->pilot->Ready()) {
            const Engine::Scene& scene = *runtime.ActiveScene();
            if (!s->pilot.emplace(scene, Planner::LevelPlanner(scene)).Ready()) {
                if (s->pilot->HasCar() || ++s->waited > 120) {
                    failure = s->pilot->Problem();
                    return AutopilotState::Failed;
                }
                return AutopilotState::Driving;
            }
        }
        switch (s->pilot->Step()) {
            case Autopilot::State::Parked: return AutopilotState::Done;
            case Autopilot::State::Failed: failure = s->pilot->Problem(); return AutopilotState::Failed;
            case Autopilot::State::Driving: break;
        }
        return AutopilotState::Driving;
    };
}

FreshStore::FreshStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parking-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the demo's store");
    _dir = pattern;
    _file = (std::filesystem::path(_dir) / "prefs.db").string();
}

FreshStore::~FreshStore() {
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

}  // namespace App
