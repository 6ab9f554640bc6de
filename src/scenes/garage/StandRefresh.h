#pragma once
// On the garage's first frame, once every window and button listens, re-applies the stored car
// with all its events: a garage opened on a car the player does not own shows the lock and the
// buy button, and hides the play button, from the start.
#include "garage/CarSelection.h"
#include "platform/engine/Component.h"

namespace Ravelo::Scenes {

class StandRefresh : public Engine::Component {
public:
    Engine::Ref<Menu::CarSelection> selection;

protected:
    void OnFrame() override;

private:
    bool _done = false;
};

}  // namespace Ravelo::Scenes
