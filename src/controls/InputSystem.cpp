#include "controls/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "controls/CustomMobileInputType.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/Scene.h"
#include "state/PrefKeys.h"

namespace Ravelo::Controls {

namespace {
constexpr const char* VerticalAxis = "Vertical";
constexpr const char* HorizontalAxis = "Horizontal";
}  // namespace

bool InputSystem::ArrowsChosen() {
    return Ravelo::State::Read(Ravelo::State::ControlType) ==
           static_cast<std::int32_t>(CustomMobileInputType::MobileArrows);
}

void InputSystem::HandBrake() {
    if (auto* body = _controllerRB.Get()) motorInput = body->IsAsleep() ? -1.f : 0.f;
}

void InputSystem::SteerTo(float amount) {
    steerInput = std::isnan(amount) ? 0.f : std::clamp(amount, -1.f, 1.f);
}

void InputSystem::SteerRelease() {
    if (controllType == Kit::InputType::Mobile) steerInput = 0;
}

void InputSystem::OnStarted() { StartRoutine(FindCar()); }

Engine::Routine InputSystem::FindCar() {
    if (autoSwitch) controllType = Kit::InputType::Mobile;
    camManager = Owner().Get<Kit::CameraCycler>();
    // Always the game's own key, whatever name a subclass stores its layout under.
    if (auto* keys = arrowKeys.Get()) keys->SetShown(ArrowsChosen());

    co_await Engine::EndOfFrame();

    controller = GetScene().FindFirst<Kit::VehicleController>();
    if (auto* car = controller.Get()) _controllerRB = car->Owner().Get<Engine::Body>();
}

void InputSystem::CameraKeys() {
    if (Engine::KeyBindings::Pressed(Engine::Action::Camera) || Engine::Pad::Pressed(Engine::PadButton::Y))
        if (auto* cams = camManager.Get()) cams->Next();
}

void InputSystem::OnFrame() {
    auto* car = controller.Get();
    if (!car) return;
    // Full throttle whatever the axis magnitude.
    const float vertical = Engine::Input::Axis(VerticalAxis);
    const float throttle = vertical < 0 ? -1.f : vertical > 0 ? 1.f : 0.f;
    const float steer = Engine::Input::Axis(HorizontalAxis);
    const bool brake = Engine::KeyBindings::Held(Engine::Action::Handbrake) || Engine::Pad::Held(Engine::PadButton::A);
    if (controllType == Kit::InputType::Keyboard) {
        motorInput = throttle;
        steerInput = steer;
        handBrake = brake;
        CameraKeys();
    } else if (keysToo) {
        // The keys win while they are in use; the on-screen values stay for when they rest.
        if (car->canControl) Engine::UiFocus::ClaimDrivingKeys();
        CameraKeys();
        car->SetInputs(vertical != 0 ? throttle : motorInput, steer != 0 ? steer : steerInput, brake || handBrake);
        return;
    }
    // The arrows and Space are the car's while it can be driven; the menus have them otherwise.
    if (controllType == Kit::InputType::Keyboard && car->canControl) Engine::UiFocus::ClaimDrivingKeys();
    car->SetInputs(motorInput, steerInput, handBrake);
}

}  // namespace Ravelo::Controls
