#pragma once
// A countdown to a reward that survives scene changes and restarts: it shows on a label how long
// it is until the reward is ready, saves the seconds left with the wall-clock time of the save
// (the culture's local form, and UTC in ISO 8601 beside it, which it reads first) whenever it is
// destroyed after it started, takes the wall-clock time passed since off at the next start
// (within 0 and its full length), and at zero shows its ready text and fires RewardReady. What the reward is, and when the
// countdown starts again (ResetCountdown), is the scene's.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/UiText.h"
#include "state/PrefKeys.h"

namespace Ravelo::Ads {

class RewardCountdown final : public Engine::Component {
public:
    static constexpr std::string_view LastSavedTime = State::LastSavedTime.name;
    static constexpr std::string_view LastSavedCountdown = State::LastSavedCountdown.name;

    Engine::SceneBoundEvent RewardReady;
    // Set by the scene.
    bool _automaticStart = false;
    int _countdownHours = 0, _countdownMinutes = 0, _countdownSeconds = 0;
    Engine::Ref<Engine::UiText> _countdownText;
    std::string _countdownTimeFormat = "c";  // a time-span pattern
    std::string _readyText;

    void ForceInit() { UpdateCurrentTime(); }
    void UpdateCurrentTime();
    // Seconds of wall-clock time since the last save (under one when nothing was saved).
    double GetTimeDelta() const;
    // The saved seconds left (the full length when nothing was saved), in ticks.
    std::int64_t GetSavedTimeSpan() const;
    void StartCountdown();
    Engine::Routine Tick();
    void SaveTime();
    void ResetTime();
    void ResetCountdown();
    void SetReady();
    bool IsRewardReady() const { return _ready; }
    // The time left, in ticks (100 ns).
    std::int64_t Span() const { return _span; }
    int FullDuration() const { return State::LastSavedCountdown.Fallback(_countdownHours, _countdownMinutes, _countdownSeconds); }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ShowSpan();

    std::int64_t _span = 0;
    std::int64_t _oneSecond = 0;
    decltype(Engine::RealSeconds(1)) _waitTime = Engine::RealSeconds(1);
    bool _ready = false;
    bool _initialised = false;  // it has counted or been ready: it has something to save
};

}  // namespace Ravelo::Ads
