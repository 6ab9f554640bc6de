/*
 * Polls for unopened addresses every frame and shows the last one taken.
 */
#include "garage/LinkNotice.h"

#include "platform/engine/Platform.h"
#include "platform/engine/Time.h"

namespace Ravelo::Menu {

void LinkNotice::OnCreated() {
    if (_panel) _panel->Hide();
}

void LinkNotice::OnFrame() {
    auto unopened = Engine::Platform::TakeUnopenedAddresses();
    // A new address restarts the countdown: with 8 seconds, one taken at 100 hides at 108, another
    // at 105 moves that to 113.
    if (!unopened.empty()) {
        if (_addressText) _addressText->text = unopened.back();
        if (_panel) _panel->Show();
        _hideAt = Engine::Time::RealNow() + _showSeconds;
    } else if (_panel && _panel->IsSelfShown() && Engine::Time::RealNow() >= _hideAt) {
        Close();
    }
}

void LinkNotice::Close() {
    if (_panel) _panel->Hide();
}

}  // namespace Ravelo::Menu
