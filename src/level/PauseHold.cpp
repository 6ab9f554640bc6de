/*
 * Turns the leave and cancel events into one held flag and passes each change to the cars, their
 * sounds and the levels found in the scene. The subscriptions made on creation are removed on
 * destruction, so that the events do not call a destroyed object.
 */
#include "level/PauseHold.h"

#include "level/GameUIEvents.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/VehicleSound.h"

namespace Ravelo::Game {

void PauseHold::OnCreated() {
    GameUIEvents::OnLeaveButtonClicked.Subscribe<&PauseHold::Hold>(this);
    GameUIEvents::OnCancelLeaveButtonClicked.Subscribe<&PauseHold::Resume>(this);
}

void PauseHold::OnDestroyed() {
    GameUIEvents::OnLeaveButtonClicked.Unsubscribe<&PauseHold::Hold>(this);
    GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe<&PauseHold::Resume>(this);
}

void PauseHold::Hold() {
    if (_held) return;
    // The hold is applied before the event goes out, so a listener that asks IsHeld() already gets
    // true.
    Apply(true);
    onHold.Invoke();
}

void PauseHold::Resume() {
    if (!_held) return;
    Apply(false);
    onResume.Invoke();
}

void PauseHold::Apply(bool on) {
    _held = on;
    auto& scene = GetScene();
    // Free drive has no level: the car is held on its own.
    for (auto* car : scene.FindAll<Kit::VehicleController>()) {
        car->held = on;
        if (auto* sound = car->Owner().GetInTree<Kit::VehicleSound>()) sound->Hold(on);
    }
    for (auto* level : scene.FindAll<Kit::ParkingLevel>()) level->Hold(on);
}

}  // namespace Ravelo::Game
