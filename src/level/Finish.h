#pragma once
// A volume that ends a drive: a car entering it shows the finish window and loses its engine
// power, so it can roll to a stop but not accelerate again.
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

class Finish : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::SceneObject> _finishWindow;

protected:
    // Only the car's own collider counts: other colliders, its children's among them, carry no
    // vehicle controller.
    void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Ravelo::Game
