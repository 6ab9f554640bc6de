#pragma once
// The flip button's side of the car flip: it shows the button only while the car lies on its side
// or its roof (once the car flip allows a flip and the car has lain so for a moment, not while it
// tumbles) and hides it when the car is upright; its Flip is the button's action. The car flip
// sits on the car, which the spawner makes when it starts; this finds it there.
#include "level/CarFlip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

class FlipButton : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::SceneObject> _button;
    float _showAfter = 0.5f;  // game seconds the car must lie before the button shows

    void Flip();
    CarFlip* Target() const { return _carFlip.Get(); }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Ref<CarFlip> _carFlip;
    float _lying = 0;
};

}  // namespace Ravelo::Game
