#pragma once
// The speedometer, the gear and the revs of the player's car: "12 km/h", "D2" (R, N) and
// "2400 rpm". The gear is the car's own: R once the car drives backwards (or is held in R at a
// stand), D with the gearbox's gear while it drives forward, braking included, N at a stand.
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
    Engine::Ref<Engine::UiText> rpmLabel;

    // Whole kilometres an hour of a speed in metres per second, either way.
    static std::string SpeedText(float metresPerSecond);
    // A gear of the kit's controller (-1 R, 0 N, 1.. forward): "R", "N", "D1"...
    static std::string GearText(int gear);
    // Revs to the nearest hundred: "2400 rpm".
    static std::string RpmText(float rpm);
    static bool Reversing(const Kit::VehicleController& car) { return car.Gear() < 0; }

protected:
    void OnFrame() override;

private:
    Engine::Ref<Kit::VehicleController> _car;
    int _shownSpeed = -1;
    int _shownGear = -99;
    int _shownRpm = -1;
};

}  // namespace Ravelo::Controls
