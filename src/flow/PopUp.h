#pragma once
// The base of every window that shows and hides itself in answer to a channel event.
// A window's object is shown when its scene loads, so that it is created and starts; it then
// subscribes and hides itself, and stays subscribed while hidden.
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo {

class PopUp : public Engine::Component {
public:
    // Shows the window's own object; nothing when it is shown already.
    void EnablePopUp() { Owner().Show(); }
    // Hides the window's own object; nothing when it is hidden already.
    void DisablePopUp() { Owner().Hide(); }
};

}  // namespace Ravelo
