#pragma once
// "Watch best" on a level's tile in the levels window: shown when the player has a best run of
// that level to watch, it shows that run. The game says which levels have one and how to show it
// (BestRuns); while it says nothing (a headless run, a run that keeps no replays) no tile offers
// one.
#include <functional>

#include "platform/engine/Component.h"

namespace Ravelo::Menu {

struct BestRuns {
    // Levels counted from 1.
    static std::function<bool(int level)> has;
    static std::function<void(int level)> watch;
};

class WatchBestButton : public Engine::Component {
public:
    int level = 1;  // 1-based, set by the scene
    // Its button's click; also for tests.
    void Watch();

protected:
    // Once, the first time the levels window is shown: hidden for a level without a best run.
    void OnStarted() override;
};

}  // namespace Ravelo::Menu
