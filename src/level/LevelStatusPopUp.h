#pragma once
// Marks the level-status window in the scene.
#include "platform/engine/Component.h"

namespace Ravelo::Game {

class LevelStatusPopUp : public Engine::Component {};

}  // namespace Ravelo::Game
