#pragma once
// The leave window of a level. Its object is shown when the scene loads so that it starts,
// subscribes and hides itself; from then on only the pause and cancel events show and hide it.
#include "flow/PopUp.h"

namespace Ravelo::Game {

class LeaveLevelPopup : public PopUp {
protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

}  // namespace Ravelo::Game
