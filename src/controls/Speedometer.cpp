#include "controls/Speedometer.h"

#include <cmath>

#include "platform/engine/Scene.h"

namespace Ravelo::Controls {

namespace {
int WholeKmh(float metresPerSecond) { return static_cast<int>(std::lround(std::abs(metresPerSecond) * 3.6f)); }
int Hundreds(float rpm) { return std::isfinite(rpm) && rpm > 0 ? static_cast<int>(std::lround(rpm / 100)) : 0; }
}  // namespace

std::string Speedometer::SpeedText(float metresPerSecond) {
    if (!std::isfinite(metresPerSecond)) metresPerSecond = 0;
    return std::to_string(WholeKmh(metresPerSecond)) + " km/h";
}

std::string Speedometer::GearText(int gear) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    // Built by appending: GCC 12 sees a false overlap in "D" + std::to_string in a Release build.
    std::string text = "D";
    text += std::to_string(gear);
    return text;
}

std::string Speedometer::RpmText(float rpm) { return std::to_string(Hundreds(rpm) * 100) + " rpm"; }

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
    if (const int gear = car->Gear(); gear != _shownGear) {
        _shownGear = gear;
        if (auto* label = gearLabel.Get()) label->text = GearText(gear);
    }
    if (const int rpm = Hundreds(car->EngineRpm()); rpm != _shownRpm) {
        _shownRpm = rpm;
        if (auto* label = rpmLabel.Get()) label->text = RpmText(car->EngineRpm());
    }
}

}  // namespace Ravelo::Controls
