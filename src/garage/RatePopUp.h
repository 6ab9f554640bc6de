#pragma once
// The rating popup of the garage; closing it brings back the garage's main button.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class RatePopUp : public Engine::Component {
public:
    int lounch = 0;
    // The scene loader's garage-return counter; the popup does not act on it.
    std::string _firstLaunchPref{State::IsFirstLaunch.name};
    // Set by the scene.
    Engine::Ref<Engine::SceneObject> GarageMainButton;

protected:
    void OnCreated() override;
    void OnDisabled() override;
};

}  // namespace Ravelo::Menu
