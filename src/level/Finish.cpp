/*
 * Looks for a vehicle controller on the entering collider's owner; that car loses its power even
 * when no finish window is set.
 */
#include "level/Finish.h"

#include "platform/kit/VehicleController.h"

namespace Ravelo::Game {

void Finish::OnTriggerEntered(Engine::Collider& other) {
    auto* car = other.Owner().Get<Kit::VehicleController>();
    if (!car) return;
    if (auto* window = _finishWindow.Get()) window->Show();
    car->enginePower = 0;
}

}  // namespace Ravelo::Game
