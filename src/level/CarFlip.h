#pragma once
// The target of the flip button: sets an overturned car upright. It finds the car when it
// starts, so it sits on the car itself or starts after the car spawner.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

class CarFlip : public Engine::Component {
public:
    // Set by the scene: how far past level the car must lean before a flip is allowed, as the
    // dot product of its up axis with the world's down (0: its roof below the horizon).
    float _flipMagnitude = 0;

    void Flip();
    // The car leans far enough for a flip (what shows the flip button).
    bool CanFlip() const;
    Engine::SceneObject* Car() const { return _car.Get(); }

protected:
    void OnStarted() override;

private:
    Engine::Ref<Engine::SceneObject> _car;
};

}  // namespace Ravelo::Game
