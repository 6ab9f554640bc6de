#pragma once
// On every car: records the car's factory colours in the store the first time the car is shown.
#include <vector>

#include "garage/VehicleRenderer.h"
#include "platform/engine/Component.h"
#include "platform/engine/MeshRenderer.h"

namespace Ravelo::Menu {

class CarLoad : public Engine::Component {
public:
    // Set by the template.
    int _index = 0;
    std::vector<VehicleRenderer> _carFrameRenderers;  // body paint; only the first is used
    std::vector<VehicleRenderer> _mirrorRenderers;    // window glass; only the first is used
    Engine::Ref<Engine::Projector> _neon;

    void SetIndex(int index) { _index = index; }
    int GetIndex() const { return _index; }

protected:
    void OnStarted() override;
};

}  // namespace Ravelo::Menu
