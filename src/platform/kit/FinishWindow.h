#pragma once
// The kit's finish window: stars, time left, touches and the reward of a parked car, with the
// buttons continue, retry and exit (see LevelActions.h). The earned stars come in one by one,
// each with the "star" sound, growing to their size; a key, click or touch while they come puts
// them all in place at once.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"

namespace Kit {

class FinishWindow final : public Engine::Component {
public:
    static constexpr float StarGapSeconds = 0.35f;   // real time from the opening to the first star, and between stars
    static constexpr float StarGrowSeconds = 0.2f;   // real time a star takes to grow to its size

    std::array<Engine::Ref<Engine::UiImage>, 3> stars;
    Engine::Ref<Engine::UiText> timeLabel, touchesLabel, rewardLabel;

    // Fills the labels, shows the window's object and starts bringing in the stars.
    void Present(int starCount, int touches, float secondsLeft, int reward);
    // The earned stars shown so far.
    int StarsShown() const { return _shown; }
    // Whether stars are still to come or growing.
    bool Revealing() const;
    // Every earned star in place at its full size, at once.
    void SkipReveal();

protected:
    void OnFrame() override;

private:
    Engine::Routine Reveal(int generation);
    void ShowStar(int i);
    void Grow(int i, float grown);

    std::array<Engine::Rect, 3> _sizes{};  // each star's rect at its full size
    std::array<float, 3> _grown{};         // 0 (just in) to 1 (full size)
    bool _haveSizes = false;
    int _earned = 0, _shown = 0;
    int _generation = 0;  // a newer presentation or a skip ends the routine of an older one
};

// "m:ss" of a count-down clock reading in seconds (whole seconds, rounded up).
std::string ClockText(float seconds);

// A clock reading held to what a clock can show: 0 for NaN and below, at most MaxClockSeconds
// (a level's clock is at most an hour; the cap keeps any reading a whole number of an int).
inline constexpr float MaxClockSeconds = 99 * 60 + 59;
float ClockSpan(float seconds);

}  // namespace Kit
