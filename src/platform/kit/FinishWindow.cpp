#include "platform/kit/FinishWindow.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/SceneObject.h"

namespace Kit {

float ClockSpan(float seconds) {
    if (!(seconds > 0)) return 0;  // NaN too
    return seconds < MaxClockSeconds ? seconds : MaxClockSeconds;
}

std::string ClockText(float seconds) {
    // Rounded up: a clock that counts down reads 0:00 only once it has run out. The HUD's clock
    // uses this rule too, so the two agree at the finish.
    const int whole = static_cast<int>(std::ceil(ClockSpan(seconds)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return buf;
}

void FinishWindow::Present(int starCount, int touches, float secondsLeft, int reward) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->sprite = i < starCount ? "star" : "star-empty";
    if (timeLabel) timeLabel->text = "Time left " + ClockText(secondsLeft);
    if (touchesLabel) touchesLabel->text = "Touches " + std::to_string(touches);
    if (rewardLabel) rewardLabel->text = "+$" + std::to_string(reward);
    Owner().Show();
}

}  // namespace Kit
