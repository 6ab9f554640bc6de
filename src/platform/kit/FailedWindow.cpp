#include "platform/kit/FailedWindow.h"

#include "platform/engine/SceneObject.h"

namespace Kit {

const char* FailedWindow::CauseText(FailCause cause) {
    switch (cause) {
        case FailCause::Clock: return "Time is up";
        case FailCause::OutOfBounds: return "Out of bounds";
        case FailCause::Touches: break;
    }
    return "Too many touches";
}

void FailedWindow::Present(int touches, FailCause cause) {
    _cause = cause;
    if (touchesLabel) touchesLabel->text = std::to_string(touches);
    if (causeLabel) causeLabel->text = CauseText(cause);
    Owner().Show();
}

}  // namespace Kit
