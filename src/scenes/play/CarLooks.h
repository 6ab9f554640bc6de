#pragma once
// What a car shows of its driving: wheels that roll with its speed and turn with its steering,
// the steering wheel turning with them, brake lights that flare while it brakes, reversing lights
// while it backs up, the indicator on the side it turns to while it turns at town speed, and the
// hazard lights for a few seconds after a touch. It reads the kit's vehicle controller on its own
// object; a car without one (on the garage's stand) stands still with its head and tail lamps on.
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
    float wheelRadius = 0.35f;
    Engine::MaterialPtr brakeLamp, reverseLamp, headLamp;
    // The indicators of each side (left, right), front and rear sharing a material.
    Engine::MaterialPtr indicators[2];
    // Turned about its own axis by the steering, as far as the front wheels times this.
    Engine::Transform* steeringWheel = nullptr;
    float steeringWheelTilt = 25;  // degrees it leans back
    // The front wheels' angle on a car without a controller, degrees, positive to the right: the
    // showroom turns them as the player turns the view.
    float standSteer = 0;
    static constexpr float SteeringRatio = 12;

    // Lamp brightness: a tail lamp on, braking, a reversing lamp on, an indicator lit.
    static constexpr float TailOn = 0.45f, Braking = 1.6f, Reversing = 1.3f, Blinking = 1.5f;
    // Indicators blink at this rate (hertz) while the car turns below `IndicateBelow` m/s; a
    // touch lights both for `HazardSeconds` of game time.
    static constexpr float BlinkHertz = 1.5f, IndicateBelow = 20 / 3.6f, HazardSeconds = 3;
    // The steering past which a turn is indicated (share of full lock).
    static constexpr float IndicateSteer = 0.3f;

    // Which indicators are lit at game time `t` (seconds): a side's when the car turns that way,
    // both while the hazards blink.
    struct Lit {
        bool left = false, right = false;
    };
    static Lit Indicating(float speed, float steer, double t, double hazardsUntil);

    // Whether a car moving at `speed` m/s along its nose with throttle -1..1 (and the handbrake)
    // is braking, and whether it is backing up.
    static bool IsBraking(float speed, float throttle, bool handbrake);
    static bool IsReversing(float speed, float throttle);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

private:
    void Touched(Engine::Vec3 point);
    float _roll = 0;  // degrees the wheels have rolled
    Engine::Vec3 _lastAt{0};  // the root's place in its parent at the last frame
    bool _placed = false;
    double _hazardsUntil = -1;
};

}  // namespace Ravelo::Scenes
