#pragma once
// Hands the keys to the car as the game's input bridge does in the keyboard scheme: full
// throttle either way, the steering axis as it is, space for the handbrake. For tests that drive
// the kit's car without the play scene.
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/kit/VehicleController.h"

namespace TestDriving {

class KeyBridge final : public Engine::Component {
public:
    Engine::Ref<Kit::VehicleController> car;

protected:
    void OnFrame() override {
        if (!car) return;
        const float v = Engine::Input::Axis("Vertical");
        car->SetInputs(v > 0 ? 1.f : v < 0 ? -1.f : 0.f, Engine::Input::Axis("Horizontal"),
                       Engine::Input::KeyHeld(Engine::Key::Space));
    }
};

}  // namespace TestDriving
