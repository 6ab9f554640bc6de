#pragma once
// The driving input bridge: turns keys or on-screen control presses into the kit's throttle,
// steer and handbrake and hands them to the spawned car once every frame.
//
// The car is created by the spawner's start step, so the bridge looks for it only at the end of
// its first frame, and only once.
#include "platform/engine/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/InputType.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class InputSystem : public Engine::Component {
public:
    // An event others may subscribe to; only the bridge sends it.
    class SkidEvent {
    public:
        template <auto Method, class T> void Subscribe(T* obj) { _event.Subscribe<Method>(obj); }
        template <auto Method, class T> void Unsubscribe(T* obj) { _event.Unsubscribe<Method>(obj); }

    private:
        friend class InputSystem;
        Engine::Event<> _event;
    };

    Kit::InputType controllType = Kit::InputType::Keyboard;
    Engine::Ref<Kit::VehicleController> controller;
    bool autoSwitch = false;  // forces the on-screen scheme at start
    // Set by the scene: in the on-screen scheme the keys and the pad drive too, while they are
    // in use (an axis off zero, the handbrake held); the on-screen values hold otherwise.
    bool keysToo = false;
    float motorInput = 0;     // -1, 0 or +1
    float steerInput = 0;     // -1 full left .. +1 full right
    bool handBrake = false;
    Engine::Ref<Engine::SceneObject> arrowKeys;
    Engine::Ref<Kit::CameraCycler> camManager;

    SkidEvent OnSkidEnable;

    // The stored control layout (always under the game's own key) asks for the on-screen arrows.
    static bool ArrowsChosen();

    // The on-screen controls; they take effect at the next frame's hand-over.
    void ThrottleForward() { motorInput = 1; }
    void ThrottleBackwards() { motorInput = -1; }
    void ThrottleRelease() { motorInput = 0; }
    // A car at rest starts backing up; a moving one loses its throttle. The handbrake is Brake's.
    void HandBrake();
    void Steer(bool state) { steerInput = state ? 1.f : -1.f; }
    // The steering wheel: any amount from -1 (full left) to +1 (full right).
    void SteerTo(float amount);
    // Only the on-screen scheme lets go of the steering; the keyboard sets it every frame anyway.
    void SteerRelease();
    void Brake(bool state) { handBrake = state; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Routine FindCar();
    // The C key or the pad's Y steps the kit's cameras.
    void CameraKeys();
    void SendSkidEnable() { OnSkidEnable._event.Send(); }

    Engine::Ref<Engine::Body> _controllerRB;
};

}  // namespace Ravelo::Controls
