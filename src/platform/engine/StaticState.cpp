/*
 * Keeps a list of reset functions, which OnReset fills and ResetRun calls in the order registered,
 * before the engine's own resets; Reset builds on ResetRun and adds what lies outside a run.
 */
#include "platform/engine/StaticState.h"

#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/PlayerSettings.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace Engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Made on first use, so a namespace-scope initialiser elsewhere can register before this
    // file's own statics are set up.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticState::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticState::ResetRun() {
    for (auto& reset : Resets()) reset();
    // Follows the registered resets, so handlers added by those are cleared too.
    for (const EventBase* e : EventBase::All()) e->Clear();
    Time::Reset();
    Input::Reset();
    Ui::Reset();
    Platform::Reset();
    Random::Game().Reseed(Random::DefaultSeed);
}

void StaticState::Reset() {
    ResetRun();
    PlayerSettings::Reset();
    Log::Reset();
    SetPrefs(nullptr);
    AudioOut::Install(nullptr);
}

}  // namespace Engine
