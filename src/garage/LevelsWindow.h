#pragma once
// The career's levels window: opened by the race-type window's career choice.
#include <vector>

#include "flow/PopUp.h"
#include "garage/LevelGUI.h"

namespace Ravelo::Menu {

class LevelsWindow : public PopUp {
public:
    // Set by the scene.
    std::vector<Engine::Ref<LevelGUI>> _levels;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

}  // namespace Ravelo::Menu
