#pragma once
// The input bridge of a level that chooses its own control layout: it stores the layout when it
// is created, before any start step of the scene, so that the bridge's start (and anything else
// reading the layout key) sees it.
#include <string>

#include "controls/CustomMobileInputType.h"
#include "controls/InputSystem.h"
#include "state/PrefKeys.h"

namespace Ravelo::Controls {

class CustomInputSystem : public InputSystem {
public:
    // Set by the scene.
    CustomMobileInputType _controllType = CustomMobileInputType::MobileSteer;
    std::string _controllTypePrefName{State::ControlType.name};

protected:
    void OnCreated() override;
};

}  // namespace Ravelo::Controls
