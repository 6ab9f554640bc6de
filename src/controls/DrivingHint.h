#pragma once
// Small helpers of the driving controls in the play scene:
//  - PadRumble: the pad rumbles briefly at each touch the shown level counts.
//  - DrivingHint: on the first career level, a line on how to drive with the chosen layout (the
//    keys, the on-screen arrows or the wheel; the pad's buttons once the pad was touched), shown
//    until the car gets its first input or the camera is stepped.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Controls {

class PadRumble : public Engine::Component {
public:
    float strength = 0.6f;  // 0 .. 1
    float seconds = 0.25f;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Ref<Kit::ParkingLevel> _level;
    int _touches = 0;
};

class DrivingHint : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> label;

    // The hint for the device used last and the stored control layout ("ControlType").
    static std::string TextFor(Engine::Device device, int controlType);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    int _startCamera = 0;  // the camera counter at start: a step of it is an input too
};

}  // namespace Ravelo::Controls
