/*
 * Sets up an engine runtime whose preferences live in memory and whose log is captured, then steps
 * it by fixed frames for tests. Construction resets shared engine state, so the harness comes
 * first, then a scene, then frames.
 */
#include "testing/Harness.h"

#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"

namespace Engine {

Harness::Harness(bool quietLog) : _prefs{PreferenceStore::InMemory()} {
    SetPrefs(_prefs.store.get());
    Log::StartCapture();
    if (quietLog) Log::SetStderr(false);
    Platform::Reset();
}

Harness::~Harness() = default;

// The body runs before the store member is freed, so the engine's pointer is cleared while it is
// still valid.
Harness::StoreSlot::~StoreSlot() { SetPrefs(nullptr); }

void Harness::Register(const std::string& name, const std::function<void(Scene&)>& builder) {
    _runtime.RegisterScene(name, builder);
}

Scene& Harness::Build(const std::function<void(Scene&)>& builder, const std::string& name) {
    Register(name, builder);
    _runtime.Start(name);
    return scene();
}

void Harness::Frames(int n) {
    for (int i = 0; i < n; ++i) _runtime.Step();
}

void Harness::AdvanceGame(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30, even if the division yields 29.999.
    int n = static_cast<int>(seconds / Time::FixedStep + 0.5);
    Frames(n);
}

void Harness::AdvanceReal(double seconds) {
    int n = static_cast<int>(seconds / Time::FixedStep + 0.5);
    for (int i = 0; i < n; ++i) _runtime.Frame(Time::FixedStep, 0);
}

bool Harness::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    // The check precedes each step, so a condition already true costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        _runtime.Step();
    }
    return done();
}

std::vector<const void*> Harness::SubscribedInstances() {
    std::vector<const void*> out;
    for (auto* e : EventBase::All())
        for (auto* p : e->Instances()) out.push_back(p);
    return out;
}

}  // namespace Engine
