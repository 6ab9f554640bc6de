#pragma once
// Puts the player's car back on the road after it left it (fell off the world, drove into the
// water): it remembers where the car last stood upright on all four wheels and, asked to, fades
// the picture out, sets the car there at rest, facing along the way, and fades back in.
// It sits on an object of the scene and finds the car (the first vehicle controller).
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiImage.h"

namespace Kit {

class VehicleController;

class CarRecovery final : public Engine::Component {
public:
    static constexpr const char* FadeName = "RecoveryFade";
    static constexpr int FadeLayer = 20;  // over the HUD and the windows

    float fadeSeconds = 0.35f;  // each way, game seconds
    // The heading to face at a place, degrees (0 faces +z, 90 faces +x), from the place and
    // the heading the car had there; without it the car keeps that heading.
    std::function<float(Engine::Vec3 place, float heading)> streetHeading;
    // Where on the road to put the car for the place it last stood (which may lie off the road,
    // at the water's edge); without it the car goes back to that place.
    std::function<Engine::Vec3(Engine::Vec3 place)> roadPlace;

    // Starts putting the car back; false when no place is known yet or one is under way.
    bool Recover();
    bool IsRecovering() const { return _recovering; }
    bool HasPlace() const { return _havePlace; }
    Engine::Vec3 LastPlace() const { return _place; }
    float LastHeading() const { return _heading; }
    // The heading of a rotation about the up axis, degrees in [0, 360).
    static float HeadingOf(Engine::Quat rotation);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Routine PutBack();
    void SetFade(float alpha);

    Engine::Ref<VehicleController> _car;
    Engine::Ref<Engine::UiImage> _fade;
    Engine::Vec3 _place{0};
    float _heading = 0;
    bool _havePlace = false;
    bool _recovering = false;
};

}  // namespace Kit
