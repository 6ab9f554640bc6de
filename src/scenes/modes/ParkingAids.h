#pragma once
// The parking aids of the play scene: the sensors' bars on the HUD beside the speedometer, the
// reversing guide lines on the ground and the result view at the end of an attempt.
#include "platform/engine/Scene.h"

namespace Ravelo::Scenes {

void AddParkingAids(Engine::Scene& scene);

}  // namespace Ravelo::Scenes
