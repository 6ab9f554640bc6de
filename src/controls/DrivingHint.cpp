#include "controls/DrivingHint.h"

#include "controls/CustomMobileInputType.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/LevelResult.h"
#include "platform/kit/VehicleController.h"
#include "state/PrefKeys.h"

namespace Ravelo::Controls {

void PadRumble::OnStarted() {
    _level = GetScene().FindFirst<Kit::ParkingLevel>();
    if (auto* level = _level.Get()) _touches = level->Touches();
}

void PadRumble::OnFrame() {
    auto* level = _level.Get();
    if (!level || level->Touches() == _touches) return;
    _touches = level->Touches();
    Engine::Pad::Rumble(strength, seconds);
}

std::string DrivingHint::TextFor(Engine::Device device, int controlType) {
    using Engine::Device;
    if (device == Device::Pad) return "RT drive   LT brake, reverse   stick steer   A handbrake   Y camera";
    // The on-screen layouts take the keys too; the hint names what is on the screen.
    if (controlType == static_cast<int>(CustomMobileInputType::MobileSteer))
        return "Turn the wheel   hold the pedals   Hand: handbrake";
    if (controlType == static_cast<int>(CustomMobileInputType::MobileArrows))
        return "Hold the arrows to steer   Gas and Brake to drive";
    return "W/S or arrows drive   A/D steer   Space handbrake   C camera";
}

void DrivingHint::OnStarted() {
    // Only the first career level explains the controls.
    if (Kit::Play().Level() != 0) Owner().Hide();
    if (auto* cycler = GetScene().FindFirst<Kit::CameraCycler>()) _startCamera = cycler->current;
}

void DrivingHint::OnFrame() {
    // The level's end, or the first throttle, steer or handbrake the car gets from any device,
    // ends the hint.
    if (auto* level = GetScene().FindFirst<Kit::ParkingLevel>();
        level && level->State() != Kit::ParkingLevel::Outcome::Driving) {
        Owner().Hide();
        return;
    }
    // Another camera frames the car elsewhere on the screen, perhaps under the hint.
    if (auto* cycler = GetScene().FindFirst<Kit::CameraCycler>(); cycler && cycler->current != _startCamera) {
        Owner().Hide();
        return;
    }
    for (auto* car : GetScene().FindAll<Kit::VehicleController>())
        if (car->Throttle() != 0 || car->Steer() != 0 || car->Handbrake()) {
            Owner().Hide();
            return;
        }
    if (auto* l = label.Get()) l->text = TextFor(Engine::Input::LastDevice(), State::Read(State::ControlType));
}

}  // namespace Ravelo::Controls
