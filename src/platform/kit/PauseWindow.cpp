/*
 * Ties the window's visibility to game time; resuming sets the scale to 1, whatever it was before
 * opening.
 */
#include "platform/kit/PauseWindow.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Kit {

void PauseWindow::Open() {
    Engine::Time::SetScale(0);
    Owner().Show();
}

void PauseWindow::Resume() {
    Owner().Hide();
    Engine::Time::SetScale(1);
}

bool PauseWindow::IsOpen() const { return Owner().IsSelfShown(); }

}  // namespace Kit
