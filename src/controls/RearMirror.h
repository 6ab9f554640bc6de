#pragma once
// The rear-view mirror: while the car is in reverse (gear R, as the HUD shows it) a small view
// backwards from over the car's rear shows at the top of the screen, framed and mirrored left to
// right, whichever camera draws the screen; it goes when the car leaves reverse.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class RearMirror : public Engine::Component {
public:
    // Set by the scene: the mirror's camera (drawn into its own part of the screen, mirrored)
    // and its frame on the canvas.
    Engine::Ref<Engine::SceneObject> view;
    Engine::Ref<Engine::SceneObject> frame;
    // Tunable in the scene.
    float _overRoof = 0.35f;     // metres over the car's roof
    float _lookDown = 5;         // degrees below the level, looking back

    bool Shown() const { return _shown; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void Show(bool on);
    Engine::Ref<Kit::VehicleController> _car;
    bool _shown = false;
};

}  // namespace Ravelo::Controls
