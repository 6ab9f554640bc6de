#pragma once
// Hands every change of the shown car to the vehicle kit's car-select step, so that the kit's
// "car being painted" is the car on the stand.
#include "garage/CarData.h"
#include "garage/CarSelection.h"
#include "platform/engine/Component.h"

namespace Ravelo::Menu {

class CarSelectLink : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<CarSelection> _carSelection;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void CarSwitched(const CarData& data);
};

}  // namespace Ravelo::Menu
