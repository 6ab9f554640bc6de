#pragma once
// The test harness: a runtime with a memory store and a captured log, a scene built in a few
// lines, frames stepped and both clocks advanced.
//
//   Engine::Harness h;
//   auto& probe = h.Build([](Engine::Scene& s) { s.CreateObject("a").Add<Probe>(); });
//   h.Frames(3);
//   h.AdvanceReal(1.0);   // real time runs, game time stands still
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"

namespace Engine {

class Harness {
public:
    explicit Harness(bool quietLog = true);
    ~Harness();

    Runtime& runtime() { return _runtime; }
    PreferenceStore& prefs() { return *_prefs.store; }
    Scene& scene() { return *_runtime.ActiveScene(); }

    // Registers a scene under a name (default "Test") and activates it at once.
    Scene& Build(const std::function<void(Scene&)>& builder, const std::string& name = "Test");
    void Register(const std::string& name, const std::function<void(Scene&)>& builder);

    // Frames of the fixed step (both clocks advance 1/60 s x scale for game time).
    void Frames(int n = 1);
    // Frames of the fixed step until the given seconds of game time have passed (at scale 1).
    void AdvanceGame(double seconds);
    // Frames in which only real time advances (game time stands still), as at time scale 0.
    void AdvanceReal(double seconds);
    // One frame with both clock advances given.
    void Frame(double realDelta, double gameDelta) { _runtime.Frame(realDelta, gameDelta); }
    // Frames until the condition holds; false after maxFrames.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 6000);

    // Every object address of the scene's channel handlers that are still subscribed somewhere.
    static std::vector<const void*> SubscribedInstances();

private:
    // Unsets the game's store only after the runtime, declared below it, has unloaded its scene:
    // destruction hooks still write to the store then.
    struct StoreSlot {
        std::unique_ptr<PreferenceStore> store;
        ~StoreSlot();
    };
    StoreSlot _prefs;
    Runtime _runtime;
};

}  // namespace Engine
