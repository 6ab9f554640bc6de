#pragma once
// What a car shows of its driving: wheels that roll with its speed and turn with its steering,
// brake lights that flare while it brakes, reversing lights while it backs up. It reads the kit's
// vehicle controller on its own object; a car without one (on the garage's stand) stands still
// with its head and tail lamps on.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Scenes {

class CarLooks final : public Engine::Component {
public:
    struct Wheel {
        Engine::Transform* pivot = nullptr;
        bool front = false;
    };
    std::vector<Wheel> wheels;
    float wheelRadius = 0.35f, maxSteer = 35;
    Engine::MaterialPtr brakeLamp, reverseLamp, headLamp;

    // Lamp brightness: a tail lamp on, braking, a reversing lamp on.
    static constexpr float TailOn = 0.45f, Braking = 1.6f, Reversing = 1.3f;

    // Whether a car moving at `speed` m/s along its nose with throttle -1..1 (and the handbrake)
    // is braking, and whether it is backing up.
    static bool IsBraking(float speed, float throttle, bool handbrake);
    static bool IsReversing(float speed, float throttle);

protected:
    void OnFrame() override;

private:
    float _roll = 0;  // degrees the wheels have rolled
};

}  // namespace Ravelo::Scenes
