#pragma once
// The runtime: the scene registry, the current scene, scene loading and the frame.
//
// A frame, in this order (the engine's contract, tested in tests/engine/FrameOrderTest):
//   1 latch input, dispatch UI presses      2 start pass (also components enabled by a start)
//   3 physics at a fixed 60 Hz step of game time, callbacks after each step
//   4 frame pass                            5 the main thread's posted work that is due, then
//                                             resume routines: next frame, game and real seconds
//   6 draw (window only)                    7 resume end-of-frame routines
//   8 remove destroyed objects              9 activate a scene loaded at once, or a background
//                                             load that is done and allowed
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Engine {

// A scene loading in the background. It is built while frames go on; it replaces the current
// scene only once its activation is allowed (allowing more than once is harmless).
class SceneLoad {
public:
    const std::string& Name() const { return _name; }
    bool IsDone() const { return _scene != nullptr; }
    bool ActivationAllowed() const { return _allowed; }
    void AllowActivation() { _allowed = true; }
    bool Activated() const { return _activated; }

private:
    friend class Runtime;
    std::string _name;
    std::unique_ptr<Scene> _scene;
    bool _allowed = false;
    bool _activated = false;
};

// Sees every frame of a runtime: a recording keeps its clocks and input, a replay imposes them.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    // Before the clocks advance; may change both advances.
    virtual void BeginFrame(double& realDelta, double& gameDelta) = 0;
    // Right after the input is latched (step 1).
    virtual void AfterLatch() = 0;
    // At the end of the frame.
    virtual void EndFrame() {}
    // A scene is about to activate: the one before it is gone, none of its components created.
    virtual void BeforeActivate(const std::string& scene) { (void)scene; }
};

class Runtime {
public:
    using Builder = std::function<void(Scene&)>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    static Runtime& Get();
    static bool Exists();

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;

    // Replaces the current scene at the end of this frame. An unknown name: a warning, and the
    // current scene stays. A pending background load is dropped.
    bool LoadNow(const std::string& name);
    // Starts building the scene; it activates at the end of a frame once done and allowed.
    // An unknown name: a warning and null.
    std::shared_ptr<SceneLoad> LoadInBackground(const std::string& name);
    // Activates a scene at once, outside any frame (the first scene of a run, tests).
    void Start(const std::string& name);
    // Back to as made, its scenes still registered: the scene unloaded (its components disabled
    // and destroyed), pending loads and the main thread's work dropped. A replay that plays again
    // from its start in the same window does this before it starts its first scene anew.
    void Clear();

    Scene* ActiveScene() const { return _active.get(); }
    const std::string& ActiveSceneName() const;
    // Bumped on every scene activation.
    int SceneGeneration() const { return _generation; }

    // One frame that advances real time by realDelta and game time by realDelta x scale.
    void Frame(double realDelta);
    // One frame with both advances given (tests).
    void Frame(double realDelta, double gameDelta);
    // Headless: a frame of the fixed step.
    void Step() { Frame(Time::FixedStep); }

    std::function<void()> onDraw;  // step 6
    // One tap at a time (null: none); the tap outlives its use here.
    void SetTap(FrameTap* tap) { _tap = tap; }
    FrameTap* Tap() const { return _tap; }
    // The main thread's queue, drained in step 5 (work from other threads and delayed actions).
    Dispatcher& MainThread() { return _mainThread; }

private:
    void ActivatePending();
    void Replace(std::unique_ptr<Scene> next);

    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::string _loadNow;
    std::deque<std::shared_ptr<SceneLoad>> _background;
    double _physicsDebt = 0;
    int _generation = 0;
    Dispatcher _mainThread;
    FrameTap* _tap = nullptr;
};

}  // namespace Engine
