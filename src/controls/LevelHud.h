#pragma once
// The career's heads-up display beside the clock: the level's number, 1-based as the levels
// window shows it, and from the shown level's manager the touches so far and the time left. The
// attempt's end stops the elapsed clock, so that it agrees with the result windows.
#include <string>

#include "controls/Timer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Controls {

class LevelHud : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> levelLabel;
    Engine::Ref<Engine::UiText> touchesLabel;
    Engine::Ref<Engine::UiText> timeLeftLabel;
    Engine::Ref<Timer> clock;  // the elapsed time
    // Says how to park ("Park in reverse") as an attempt starts and while the car stands in its
    // bay the wrong way round.
    Engine::Ref<Engine::UiText> facingHint;
    // Shown in place of "Level N" (the daily level is no level of a row).
    std::string title;

    static std::string LevelText(int levelIndex);
    static std::string TouchesText(int touches, int allowed);
    // Minutes and whole seconds, rounded up so the clock reads 0:00 only when it has run out;
    // the finish window reads the time left with the same rule (Kit::ClockText).
    static std::string TimeLeftText(float seconds);
    // A new touch flashes the touches label red this long (seconds of game time).
    static constexpr float TouchFlashSeconds = 0.6f;
    // How long, from the start of an attempt, the HUD says which way the bay wants the car.
    static constexpr float WayShownSeconds = 4;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Ref<Kit::ParkingLevel> _level;
    float _flash = 0;  // seconds of the touches label's red flash still to go
    Engine::Color _touchesColor = Engine::White;
    int _shownTouches = -1, _shownSeconds = -1;
};

}  // namespace Ravelo::Controls
