#pragma once
// The pause of the play scene: while the leave window is open the car and the level are held
// (the kit's hold: brakes on, no input, no touches, the level's clock and the engine sound
// stopped) without touching the time scale; cancel lets them go where they were. The scene
// hangs its other clocks (the elapsed-time display) on onHold and onResume.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Ravelo::Game {

class PauseHold : public Engine::Component {
public:
    Engine::SceneBoundEvent onHold, onResume;

    void Hold();
    void Resume();
    bool IsHeld() const { return _held; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Apply(bool on);
    bool _held = false;
};

}  // namespace Ravelo::Game
