#pragma once
// The speedometer and the gear of the player's car: "12 km/h" and D, R or N. The gear follows
// the way the car moves, and at a stand the way the throttle pushes it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class Speedometer : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> speedLabel;
    Engine::Ref<Engine::UiText> gearLabel;

    // Slower than this (metres per second) the car stands and the throttle picks the gear.
    static constexpr float StandingSpeed = 0.3f;

    // Whole kilometres an hour of a speed in metres per second, either way.
    static std::string SpeedText(float metresPerSecond);
    static char Gear(float forwardSpeed, float throttle);
    // The gear the car is in now: a held car, or one out of control, has no throttle to push it.
    static char GearOf(const Kit::VehicleController& car);

protected:
    void OnFrame() override;

private:
    Engine::Ref<Kit::VehicleController> _car;
    int _shownSpeed = -1;
    char _shownGear = 0;
};

}  // namespace Ravelo::Controls
