#pragma once
// Feeds finger drags into the free-look rig on the same object, so the player orbits the car.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/rig/FreeLookRig.h"

namespace Ravelo::Controls {

class OrbitCamera : public Engine::Component {
public:
    // Set by the scene.
    float _xPosition = 10;
    float _yPosition = 10;
    float _xMobileSpeedDivider = 50;  // pixels of touch movement per unit of rig input
    float _yMobileSpeedDivider = 35;
    bool _validate = false;

    static constexpr std::string_view XAxisName = "Mouse X";
    static constexpr std::string_view YAxisName = "Mouse Y";
    static constexpr int MouseLeftButton = 0;

    // Placing the rig by hand while the scene is being laid out.
    void ValuesEdited();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

private:
    void ApplyTouchInput();
    bool IsPointerOverUi() const;

    Engine::Ref<Rig::FreeLookRig> _freeLookCamera;
};

}  // namespace Ravelo::Controls
