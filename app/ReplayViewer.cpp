#include "ReplayViewer.h"

#include <algorithm>

#include "platform/adsdk/Manager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/Platform.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/kit/CameraCycler.h"
#include "scenes/game/Registry.h"
#include "view/AdOverlay.h"
#include "view/Overlays.h"
#include "view/Window.h"

namespace App {

namespace {

// A window frame plays at most this many recorded frames (4x on a slow machine); what is due
// beyond is dropped rather than piled up.
constexpr int MostFramesADraw = 16;

// While a move plays frames unseen, their one-shot sounds (a touch, a coin, a click) would all
// sound at once when it lands; the loops (the engine, the ambience) go on to the sound output, so
// they are heard from where the move lands.
class LoopsOnly final : public Engine::AudioOut {
public:
    explicit LoopsOnly(Engine::AudioOut* out) : _out(out) { Engine::AudioOut::Install(this); }
    ~LoopsOnly() override { Engine::AudioOut::Install(_out); }
    LoopsOnly(const LoopsOnly&) = delete;
    LoopsOnly& operator=(const LoopsOnly&) = delete;
    bool Start(const void* voice, const Engine::AudioClip& clip, bool loop, float volume) override {
        return !loop || !_out || _out->Start(voice, clip, loop, volume);
    }
    void Stop(const void* voice) override {
        if (_out) _out->Stop(voice);
    }
    void SetVolume(const void* voice, float volume) override {
        if (_out) _out->SetVolume(voice, volume);
    }

private:
    Engine::AudioOut* _out;
};

// While the run's frames play, the game reads the recorded keys through the recorded bindings;
// the viewer's own keys (and the player's settings file) keep the player's.
class RecordedKeys {
public:
    explicit RecordedKeys(const Recording& rec) : _player(Engine::KeyBindings::Current()) {
        Engine::KeyBindings::Current() = Engine::KeyBindings(rec.keys);
    }
    ~RecordedKeys() { Engine::KeyBindings::Current() = _player; }
    RecordedKeys(const RecordedKeys&) = delete;
    RecordedKeys& operator=(const RecordedKeys&) = delete;

private:
    Engine::KeyBindings _player;
};

Kit::CameraCycler* CyclerOf(Engine::Runtime& runtime) {
    Engine::Scene* scene = runtime.ActiveScene();
    auto* cycler = scene ? scene->FindFirst<Kit::CameraCycler>() : nullptr;
    return cycler && !cycler->views.empty() ? cycler : nullptr;
}

}  // namespace

ReplayViewer::ReplayViewer(const Recording& recording, const Ravelo::Content& content)
    : _rec(recording), _content(content) {
    double t = 0;
    _ends.reserve(_rec.frames.size());
    for (const auto& f : _rec.frames) _ends.push_back(t += f.realDelta);
    Restart();
}

ReplayViewer::~ReplayViewer() {
    _replayer.reset();
    // The scene goes while its store is still in place: its components may write as they go.
    _runtime.reset();
    Engine::SetPrefs(nullptr);
}

std::size_t ReplayViewer::Frame() const { return _replayer->FramesPlayed(); }

double ReplayViewer::SecondsAt(std::size_t frames) const {
    frames = std::min(frames, _ends.size());
    return frames == 0 ? 0 : _ends[frames - 1];
}

std::size_t ReplayViewer::FrameAt(double seconds) const {
    // The frames that had ended by then (a hair's tolerance for a time read off the timeline).
    return static_cast<std::size_t>(std::upper_bound(_ends.begin(), _ends.end(), seconds + 1e-9) - _ends.begin());
}

void ReplayViewer::Restart() {
    // Everything the run reads goes back to how the recording starts, as in a fresh process: the
    // last run's scene first (its components may still write the store or send), then the state
    // that outlives scenes, then the recorded store, random source, clocks and adverts.
    _replayer.reset();
    if (_runtime) _runtime->Clear();
    AdSdk::Shutdown();
    Engine::StaticState::ResetRun();
    auto store = Engine::PreferenceStore::InMemory();
    Engine::SetPrefs(store.get());
    _store = std::move(store);
    PrepareReplay(_rec, *_store);
    if (!_runtime) {
        _runtime = std::make_unique<Engine::Runtime>();
        Ravelo::Scenes::RegisterGameScenes(*_runtime, _content);
    }
    Engine::Time::Restore(_rec.gameNow, _rec.realNow, _rec.frameCount);
    _replayer = std::make_unique<Replayer>(*_runtime, _rec);
    // Adverts on screen covered the scene and took the player's presses: so again here.
    if (_rec.advertsOnScreen) View::CoverScenesWithAdverts();
    {
        RecordedKeys keys(_rec);
        _runtime->Start(_rec.firstScene);
    }
    _startGeneration = _runtime->SceneGeneration();
    _due = 0;
}

void ReplayViewer::StayInTheAttempt() {
    // Only an attempt ends with its scene; a whole run changes scenes all along.
    if (!stopBeforeLeaving || _leaves || _rec.firstScene != "City" || _runtime->SceneGeneration() == _startGeneration)
        return;
    _whole = std::make_unique<ReplayResult>(Result());
    _leaves = true;
    Seek(Frames());
}

void ReplayViewer::PlayFrame(bool drawn, const std::function<void()>& draw) {
    // The adverts' presses are taken once a frame, drawn or not, as the recorded window took them.
    const bool adverts = _rec.advertsOnScreen;
    if (adverts || (drawn && draw)) {
        _runtime->onDraw = [adverts, drawn, &draw] {
            if (adverts) View::TakeAdvertPresses();
            if (drawn && draw) draw();
        };
    } else {
        _runtime->onDraw = nullptr;
    }
    // The replay's tap plays the recorded clocks whatever advance is asked for.
    RecordedKeys keys(_rec);
    _runtime->Step();
    _runtime->onDraw = nullptr;
}

int ReplayViewer::Advance(double dt, const std::function<void()>& draw) {
    if (paused || AtEnd()) {
        _due = 0;
        return 0;
    }
    _due += std::max(0.0, dt) * View::ReplaySpeeds[std::clamp(speed, 0, View::ReplaySpeedCount - 1)];
    // How many frames fall due, so that only the last is drawn.
    int n = 0;
    for (std::size_t next = Frame(); next < Frames() && n < MostFramesADraw; ++next, ++n) {
        const double step = _rec.frames[next].realDelta;
        if (_due + 1e-9 < step) break;
        _due -= step;
    }
    if (n == MostFramesADraw) _due = 0;
    for (int i = 0; i < n; ++i) PlayFrame(i == n - 1, draw);
    StayInTheAttempt();
    return n;
}

void ReplayViewer::Seek(std::size_t frames) {
    frames = std::min(frames, Frames());
    LoopsOnly quiet(Engine::AudioOut::Current());
    if (frames < Frame()) Restart();
    while (Frame() < frames && !Engine::Platform::QuitRequested()) PlayFrame(false, {});
    _due = 0;
    StayInTheAttempt();
    ShowChosenCamera();
}

bool ReplayViewer::HasCameras() const { return CyclerOf(*_runtime) != nullptr; }

bool ReplayViewer::NextCamera() {
    Kit::CameraCycler* cycler = CyclerOf(*_runtime);
    if (!cycler) return false;
    const int count = static_cast<int>(cycler->views.size());
    int shown = 0;
    for (int i = 0; i < count; ++i)
        if (cycler->views[i] && cycler->views[i]->IsSelfShown()) shown = i;
    _camera = (shown + 1) % count;
    ShowChosenCamera();
    return true;
}

void ReplayViewer::ShowChosenCamera() {
    // Shown and hidden as the cycler does it, but its count and the store are the recorded run's.
    Kit::CameraCycler* cycler = CyclerOf(*_runtime);
    if (!cycler || _camera < 0 || _camera >= static_cast<int>(cycler->views.size())) return;
    for (int i = 0; i < static_cast<int>(cycler->views.size()); ++i)
        if (i != _camera && cycler->views[i]) cycler->views[i]->Hide();
    if (cycler->views[_camera]) cycler->views[_camera]->Show();
}

ReplayResult ReplayViewer::Result() const {
    if (_whole && Frame() == Frames()) return *_whole;
    ReplayResult r;
    r.played = Frame();
    r.poseHashes = _replayer->PoseHashes();
    r.outcomes = _replayer->Outcomes();
    r.end = _replayer->End();
    return r;
}

// ---- in the window ----

namespace {

std::string TitleOf(const Recording& r) {
    if (r.firstScene != "City") return "The game from its start";
    return r.mode == "Levels" ? "Career level " + std::to_string(r.level + 1) : std::string("Free drive");
}

std::string LabelOf(Engine::Action a) {
    auto key = Engine::KeyBindings::Current().FirstKey(a);
    return key ? Engine::KeyLabel(*key) : std::string("-");
}


}  // namespace

void ReplayControls::Take(double dt) {
    // Latched here, before the replay imposes the recorded input on the frames it plays.
    Engine::Input::Latch();
    Engine::Input::Unmuted raw;
    using Engine::Input;
    using Engine::Key;
    using Engine::KeyBindings;
    ReplayViewer& v = _viewer;
    const bool shift = Input::KeyHeld(Key::Shift);
    if (KeyBindings::Pressed(Engine::Action::Pause) || Input::KeyPressed(Key::Space)) TogglePause();
    const int way = Input::KeyHeld(Key::Right) ? 1 : Input::KeyHeld(Key::Left) ? -1 : 0;
    if (Input::KeyPressed(Key::Left) || Input::KeyPressed(Key::Right)) {
        _held = 0;
        Step(Input::KeyPressed(Key::Right) ? 1 : -1, shift);
    } else if (way != 0) {
        _held += dt;
        if (_held >= RepeatAfter) Step(way, shift);
    } else {
        _held = 0;
    }
    if (Input::KeyPressed(Key::Up)) v.speed = std::min(v.speed + 1, View::ReplaySpeedCount - 1);
    if (Input::KeyPressed(Key::Down)) v.speed = std::max(v.speed - 1, 0);
    if (Input::KeyPressed(Key::Home)) {
        if (v.AtEnd()) v.paused = false;
        v.Seek(0);
    }
    if (Input::KeyPressed(Key::End)) v.Seek(v.Frames());
    if (KeyBindings::Pressed(Engine::Action::Camera)) v.NextCamera();
    if (Input::KeyPressed(Key::Q)) leave = true;
    Pointer();
}

void ReplayControls::Step(int way, bool shift) {
    ReplayViewer& v = _viewer;
    if (shift) {
        v.SeekSeconds(v.SecondsAt(v.Frame()) + way);
        return;
    }
    v.paused = true;
    v.Seek(way > 0 ? v.Frame() + 1 : v.Frame() - std::min<std::size_t>(v.Frame(), 1));
}

void ReplayControls::TogglePause() {
    ReplayViewer& v = _viewer;
    // At the end, play means from the start.
    if (v.AtEnd()) {
        v.Seek(0);
        v.paused = false;
        return;
    }
    v.paused = !v.paused;
}

void ReplayControls::Pointer() {
    using Engine::Input;
    ReplayViewer& v = _viewer;
    const Engine::Vec2 at = Engine::Ui::ToCanvas(Input::PointerPosition());
    if (dragging) {
        if (!Input::ButtonHeld()) dragging = false;
        else v.SeekSeconds(View::TimelineShare(at) * v.SecondsAt(v.Frames()));
        return;
    }
    if (!Input::ButtonWentDown()) return;
    const View::ReplayHit hit = View::HitReplayBar(at);
    switch (hit.control) {
        case View::ReplayControl::PlayPause: TogglePause(); break;
        case View::ReplayControl::Speed: v.speed = hit.speed; break;
        case View::ReplayControl::Timeline:
            dragging = true;
            v.SeekSeconds(hit.share * v.SecondsAt(v.Frames()));
            break;
        case View::ReplayControl::Camera: v.NextCamera(); break;
        case View::ReplayControl::Leave: leave = true; break;
        case View::ReplayControl::None: break;
    }
}

int WatchInWindow(ReplayViewer& viewer, const std::function<void()>& afterFrame) {
    const Recording& rec = viewer.Recorded();
    ReplayControls controls(viewer);
    View::ReplayBarState bar;
    bar.title = TitleOf(rec);
    for (const auto& o : rec.outcomes) bar.marks.push_back(viewer.SecondsAt(static_cast<std::size_t>(o.frame)));
    if (rec.advertsOnScreen) View::AddOverlay(View::PaintAdverts);
    View::AddOverlay([&](Engine::Scene&, View::UiPainter& painter) {
        bar.paused = viewer.paused || controls.dragging;
        bar.atEnd = viewer.AtEnd();
        bar.speed = viewer.speed;
        bar.seconds = viewer.SecondsAt(viewer.Frame());
        bar.length = viewer.SecondsAt(viewer.Frames());
        bar.cameras = viewer.HasCameras();
        View::DrawReplayBar(bar, painter);
    });

    viewer.stopBeforeLeaving = true;
    Engine::Runtime& runtime = viewer.Runtime();
    std::function<void()> picture;  // the window's own drawing, taken from its first frame
    View::WindowOptions w;
    // The replayed run decides its own pauses; the window's focus must not open a window in it.
    w.focusPause = false;
    w.frame = [&](double dt) {
        if (!picture) picture = runtime.onDraw;
        // The player's keys, read here: while the run's frames play (and draw) the recorded
        // bindings are in force.
        const std::string pause = LabelOf(Engine::Action::Pause);
        bar.pauseKey = pause == "Space" ? pause : "Space / " + pause;
        bar.cameraKey = LabelOf(Engine::Action::Camera);
        controls.Take(dt);
        // A drag holds the picture where it points.
        const int played = controls.dragging ? 0 : viewer.Advance(dt, picture);
        if (played == 0 && picture) picture();
    };
    const int status = View::RunWindow(runtime, w, [&] {
        if (afterFrame) afterFrame();
        return !controls.leave;
    });
    View::ClearOverlays();
    return status;
}

}  // namespace App
