#include "platform/kit/FailedWindow.h"

#include "platform/engine/SceneObject.h"

namespace Kit {

void FailedWindow::Present(int touches, bool clockRanOut) {
    if (touchesLabel) touchesLabel->text = std::to_string(touches);
    if (causeLabel) causeLabel->text = clockRanOut ? "Time is up" : "Too many touches";
    Owner().Show();
}

}  // namespace Kit
