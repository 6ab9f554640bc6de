#pragma once
// The engine sound of a car: a looping hum on the car's audio source whose pitch follows the
// throttle of the car's controller. Switching the component off silences the car.
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace Kit {

class VehicleController;

class VehicleSound : public Engine::Component {
public:
    float idlePitch = 0.8f;
    float fullThrottlePitch = 1.6f;
    float volume = 0.6f;

    bool IsPlaying() const { return _source && _source->IsPlaying(); }
    // A held car is silent (a pause); letting go plays the hum again.
    void Hold(bool on);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::AudioSource> _source;
    Engine::Ref<VehicleController> _controller;
    bool _held = false;
};

}  // namespace Kit
