#pragma once
// The kit's finish window: stars, time left, touches and the reward of a parked car, with the
// buttons continue, retry and exit (see LevelActions.h).
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace Kit {

class FinishWindow final : public Engine::Component {
public:
    std::array<Engine::Ref<Engine::UiImage>, 3> stars;
    Engine::Ref<Engine::UiText> timeLabel, touchesLabel, rewardLabel;

    // Fills the labels and shows the window's object.
    void Present(int starCount, int touches, float secondsLeft, int reward);
};

// "m:ss" of a count-down clock reading in seconds (whole seconds, rounded up).
std::string ClockText(float seconds);

// A clock reading held to what a clock can show: 0 for NaN and below, at most MaxClockSeconds
// (a level's clock is at most an hour; the cap keeps any reading a whole number of an int).
inline constexpr float MaxClockSeconds = 99 * 60 + 59;
float ClockSpan(float seconds);

}  // namespace Kit
