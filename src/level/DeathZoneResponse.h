#pragma once
// What the car falling into a death zone costs: in a career level the shown level fails ("Out
// of bounds"); in free drive the kit puts the car back on the road. It listens to the play
// channel's death-zone event from its creation to its destruction.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/kit/CarRecovery.h"

namespace Ravelo::Game {

class DeathZoneResponse : public Engine::Component {
public:
    // Set by the scene: free drive's recovery (the career needs none).
    Engine::Ref<Kit::CarRecovery> _recovery;

    void OnDeathZone();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace Ravelo::Game
