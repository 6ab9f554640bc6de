#include "platform/kit/FailedWindow.h"

#include "platform/engine/SceneObject.h"

namespace Kit {

const char* FailedWindow::CauseText(FailCause cause, Facing wanted) {
    switch (cause) {
        case FailCause::Clock: return "Time is up";
        case FailCause::OutOfBounds: return "Out of bounds";
        case FailCause::Facing: return wanted == Facing::Forward ? "Park forwards" : "Park in reverse";
        case FailCause::Touches: break;
    }
    return "Too many touches";
}

void FailedWindow::Present(int touches, FailCause cause, Facing wanted) {
    _cause = cause;
    if (touchesLabel) touchesLabel->text = std::to_string(touches);
    if (causeLabel) causeLabel->text = CauseText(cause, wanted);
    Owner().Show();
}

}  // namespace Kit
