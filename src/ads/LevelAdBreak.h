#pragma once
// Raises the level's ad-break window (GameUIEvents.OnShowAdBrake) after every few finished career
// levels: it watches the level on show and counts its finishes over the run, across the reloads
// of the play scene.
#include "platform/engine/Component.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Ads {

class LevelAdBreak final : public Engine::Component {
public:
    // Set by the scene.
    int _everyFinishedLevels = 3;

    static int FinishedThisRun() { return s_finished; }
    static void ResetRun() { s_finished = 0; }

protected:
    void OnFrame() override;

private:
    static inline int s_finished = 0;
    Engine::Ref<Kit::ParkingLevel> _level;
    bool _counted = false;
};

}  // namespace Ravelo::Ads
