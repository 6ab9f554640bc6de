#pragma once
// The play scene's feel: what makes driving a level answer the player (the pause that holds the
// car and the clocks, ...). Built after the rest of the play scene.
#include "controls/Timer.h"
#include "platform/engine/Scene.h"

namespace Ravelo::Scenes {

// The pause hold: the leave window holds the car, the level and the elapsed-time display.
void BuildPlayFeel(Engine::Scene& scene, Controls::Timer& clock);

}  // namespace Ravelo::Scenes
