/*
 * Turns a fail cause into its line of text, fills the labels that are set and shows the window.
 */
#include "platform/kit/FailedWindow.h"

#include "platform/engine/SceneObject.h"

namespace Kit {

std::string FailedWindow::CauseText(FailCause cause, const std::string& way) {
    switch (cause) {
        case FailCause::Clock: return "Time is up";
        case FailCause::OutOfBounds: return "Out of bounds";
        case FailCause::Facing: return way.empty() ? "Park the other way round" : way;
        case FailCause::Touches: break;
    }
    // Touches breaks out to here, and so would a value outside the enum.
    return "Too many touches";
}

void FailedWindow::Present(int touches, FailCause cause, const std::string& way) {
    _cause = cause;
    if (touchesLabel) touchesLabel->text = std::to_string(touches);
    if (causeLabel) causeLabel->text = CauseText(cause, way);
    Owner().Show();
}

}  // namespace Kit
