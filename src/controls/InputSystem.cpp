#include "controls/InputSystem.h"

#include "controls/CustomMobileInputType.h"
#include "platform/engine/Input.h"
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

void InputSystem::OnFrame() {
    auto* car = controller.Get();
    if (!car) return;
    if (controllType == Kit::InputType::Keyboard) {
        // Full throttle whatever the axis magnitude.
        float vertical = Engine::Input::Axis(VerticalAxis);
        motorInput = vertical < 0 ? -1.f : vertical > 0 ? 1.f : 0.f;
        steerInput = Engine::Input::Axis(HorizontalAxis);
        handBrake = Engine::Input::KeyHeld(Engine::Key::Space);
        if (Engine::Input::KeyPressed(Engine::Key::C))
            if (auto* cams = camManager.Get()) cams->Next();
    }
    car->SetInputs(motorInput, steerInput, handBrake);
}

}  // namespace Ravelo::Controls
