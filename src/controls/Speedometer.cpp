/*
 * Finds the car, then each frame works out its whole speed and its gear and rewrites a label only
 * when its value has changed. The starting values -1 and 0 match no real reading, so both labels
 * are filled on the first frame with a car. The static functions need no component, and RearMirror
 * uses GearOf too.
 */
#include "controls/Speedometer.h"

#include <cmath>

#include "platform/engine/Scene.h"

namespace Ravelo::Controls {

namespace {
// The sign is dropped before rounding: -10 m/s gives 36.
int WholeKmh(float metresPerSecond) { return static_cast<int>(std::lround(std::abs(metresPerSecond) * 3.6f)); }
}  // namespace

std::string Speedometer::SpeedText(float metresPerSecond) {
    if (!std::isfinite(metresPerSecond)) metresPerSecond = 0;
    return std::to_string(WholeKmh(metresPerSecond)) + " km/h";
}

char Speedometer::Gear(float forwardSpeed, float throttle) {
    if (forwardSpeed > StandingSpeed) return 'D';
    if (forwardSpeed < -StandingSpeed) return 'R';
    // At a stand, which includes exactly 0.3 m/s either way, the throttle's sign decides.
    return throttle > 0 ? 'D' : throttle < 0 ? 'R' : 'N';
}

char Speedometer::GearOf(const Kit::VehicleController& car) {
    const float speed = car.ForwardSpeed();
    // A speed that isn't finite counts as standing.
    return Gear(std::isfinite(speed) ? speed : 0, car.canControl && !car.held ? car.Throttle() : 0);
}

void Speedometer::OnFrame() {
    // The car is made by the spawner's start; it is found on the frame after.
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    auto* car = _car.Get();
    if (!car) return;
    const float speed = car->ForwardSpeed();
    const int kmh = WholeKmh(std::isfinite(speed) ? speed : 0);
    if (kmh != _shownSpeed) {
        _shownSpeed = kmh;
        if (auto* label = speedLabel.Get()) label->text = SpeedText(speed);
    }
    const char gear = GearOf(*car);
    if (gear != _shownGear) {
        _shownGear = gear;
        if (auto* label = gearLabel.Get()) label->text = std::string(1, gear);
    }
}

}  // namespace Ravelo::Controls
