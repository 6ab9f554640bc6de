#pragma once
// Shows the flip button only while the car lies on its side or its roof: once the car flip
// allows a flip and the car has lain so for a moment (not while it tumbles), and hides it again
// when the car is upright.
#include "level/CarFlip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

class FlipButton : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<CarFlip> _carFlip;
    Engine::Ref<Engine::SceneObject> _button;
    float _showAfter = 0.5f;  // game seconds the car must lie before the button shows

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    float _lying = 0;
};

}  // namespace Ravelo::Game
