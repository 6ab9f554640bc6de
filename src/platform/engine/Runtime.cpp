#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/engine/Input.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace Engine {

namespace {
Runtime* g_runtime = nullptr;
}

Runtime::Runtime() {
    if (g_runtime) throw std::logic_error("one runtime at a time");
    g_runtime = this;
    Time::Reset();
    Input::Reset();
    Ui::Reset();
}

Runtime::~Runtime() {
    Clear();
    g_runtime = nullptr;
}

void Runtime::Clear() {
    _mainThread.Clear();
    if (_active) _active->Unload();
    _active.reset();
    _background.clear();
    _loadNow.clear();
    _physicsDebt = 0;
}

Runtime& Runtime::Get() {
    if (!g_runtime) throw std::logic_error("no runtime");
    return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

void Runtime::RegisterScene(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }
bool Runtime::HasScene(const std::string& name) const { return _builders.count(name) > 0; }

const std::string& Runtime::ActiveSceneName() const {
    static const std::string none;
    return _active ? _active->Name() : none;
}

bool Runtime::LoadNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("unknown scene \"" + name + "\"; the current scene stays");
        return false;
    }
    _loadNow = name;
    return true;
}

std::shared_ptr<SceneLoad> Runtime::LoadInBackground(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("unknown scene \"" + name + "\"; the current scene stays");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->_name = name;
    _background.push_back(load);
    return load;
}

void Runtime::Start(const std::string& name) {
    if (!HasScene(name)) throw std::runtime_error("unknown scene \"" + name + "\"");
    auto s = std::make_unique<Scene>(name);
    _builders.at(name)(*s);
    Replace(std::move(s));
}

void Runtime::Replace(std::unique_ptr<Scene> next) {
    if (_active) _active->Unload();
    _active = std::move(next);
    _physicsDebt = 0;
    ++_generation;
    if (_tap) _tap->BeforeActivate(_active->Name());
    _active->Activate();
}

void Runtime::Frame(double realDelta) { Frame(realDelta, realDelta * Time::Scale()); }

void Runtime::Frame(double realDelta, double gameDelta) {
    if (_tap) _tap->BeginFrame(realDelta, gameDelta);
    Time::BeginFrame(realDelta, gameDelta);
    Time::SetStage(1);
    KeyMapping::Advance(static_cast<float>(realDelta));
    PadMapping::Advance();
    Input::Latch();
    Pad::Latch();
    if (_tap) _tap->AfterLatch();
    // Under a full-screen advert nothing of the player's reaches the scene: no key (the camera
    // key included), no pad button, no touch, no axis.
    Input::Mute(Ui::IsCovered());

    Time::SetStage(2);
    if (_active) {
        _active->RunStartPass();
        // Presses reach started components only: in a scene's first frame a click once ran
        // handlers whose start (subscriptions, the transition's own set-up) had not run. What a
        // click shows starts at once, before the physics and its first frame call. Escape's click
        // of the pause button and the pad's focus presses are such presses too; under a
        // full-screen cover (an advert) no key, pad button or press reaches the scene's UI.
        // A bindings window waiting for a new key takes the keys for itself.
        if (!Ui::IsCovered() && !KeyBindings::Capturing()) {
            KeyMapping::AfterLatch(_active.get());
            UiFocus::AfterLatch(_active.get());
        }
        Ui::Dispatch(*_active);
        // A press that opened an advert just now leaves the rest of the frame muted too.
        Input::Mute(Ui::IsCovered());
        _active->RunStartPass();
    }

    Time::SetStage(3);
    if (_active && _active->HasPhysics()) {
        _physicsDebt = std::min(_physicsDebt + Time::GameAdvance(), Time::MaxPhysicsFrame);
        // A small tolerance keeps a headless 1/60 s frame at exactly one step.
        while (_physicsDebt >= Time::FixedStep - 1e-9) {
            _physicsDebt -= Time::FixedStep;
            _active->Physics().Step(Time::FixedStep);
        }
    }

    Time::SetStage(4);
    if (_active) _active->RunFramePass();
    Time::SetStage(5);
    _mainThread.Drain(Time::RealNow());
    if (_active) _active->ResumeRoutines(5);
    Time::SetStage(6);
    if (onDraw) onDraw();
    Time::SetStage(7);
    if (_active) _active->ResumeRoutines(7);
    Time::SetStage(8);
    if (_active) _active->RemoveDestroyed();
    Time::SetStage(9);
    ActivatePending();
    // Changes the store file could not take (another process held its lock) get another chance.
    Prefs().SavePending();
    if (_tap) _tap->EndFrame();
    Time::SetStage(0);
}

void Runtime::ActivatePending() {
    if (!_loadNow.empty()) {
        std::string name = std::exchange(_loadNow, {});
        _background.clear();
        auto s = std::make_unique<Scene>(name);
        _builders.at(name)(*s);
        Replace(std::move(s));
        return;
    }
    // Build what is waiting (the build stands in for reading the scene from disk).
    for (auto& load : _background) {
        if (!load->_scene) {
            load->_scene = std::make_unique<Scene>(load->_name);
            _builders.at(load->_name)(*load->_scene);
        }
    }
    if (!_background.empty() && _background.front()->_allowed) {
        auto load = _background.front();
        _background.pop_front();
        load->_activated = true;
        Replace(std::move(load->_scene));
    }
}

}  // namespace Engine
