#pragma once
// Marks the finish window in the scene; the kit's level manager fills it.
#include "platform/engine/Component.h"

namespace Ravelo::Game {

class FinishedLevelStatsPopUp : public Engine::Component {};

}  // namespace Ravelo::Game
