#pragma once
// The play scene's feel: what makes driving a level answer the player (the pause that holds the
// car and the clocks, ...). Built after the rest of the play scene.
#include "controls/Timer.h"
#include "platform/engine/Scene.h"

namespace Ravelo::Scenes {

// The pause hold: the leave window holds the car, the level, the elapsed-time display and the
// camera's shake. A touch's sparks and shake.
void BuildPlayFeel(Engine::Scene& scene, Controls::Timer& clock);

}  // namespace Ravelo::Scenes
