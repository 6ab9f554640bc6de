#pragma once
// The kit's pause window: opening it holds the game clock (time scale 0); resume lets it run
// again; retry and exit leave the level (see LevelActions.h).
#include "platform/engine/Component.h"

namespace Kit {

class PauseWindow final : public Engine::Component {
public:
    void Open();
    void Resume();
    bool IsOpen() const;
};

}  // namespace Kit
