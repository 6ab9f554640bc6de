/*
 * Starts a looping hum when the component is enabled and swaps in a clip of another pitch as the
 * throttle changes; a hold silences it without disabling the component.
 */
#include "platform/kit/VehicleSound.h"

#include <cmath>
#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/kit/VehicleController.h"

namespace Kit {

void VehicleSound::OnCreated() {
    _source = Owner().Get<Engine::AudioSource>();
    if (!_source) _source = &Owner().Add<Engine::AudioSource>();
    _source->loop = true;
    _source->volume = volume;
    _controller = Owner().GetInTree<VehicleController>();
}

void VehicleSound::OnEnabled() {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = "engine";
    clip->sound = Engine::Sound::EngineHum;
    clip->pitch = idlePitch;
    _source->clip = clip;
    if (!_held) _source->Play();
}

void VehicleSound::Hold(bool on) {
    if (_held == on) return;
    _held = on;
    // A hold may come before OnCreated has set the source: the flag is kept, and OnEnabled then
    // starts no hum.
    if (!_source) return;
    if (on) _source->Stop();
    else if (IsEnabled() && _source->clip) _source->Play();
}

void VehicleSound::OnFrame() {
    if (!_controller || !_source->clip) return;
    // Reverse throttle sounds like forward: at -0.5 or 0.5 the defaults give 0.8 + 0.8 x 0.5 =
    // 1.2.
    float pitch = idlePitch + (fullThrottlePitch - idlePitch) * std::fabs(_controller->Throttle());
    if (std::fabs(pitch - _source->clip->pitch) < 0.01f) return;
    auto clip = std::make_shared<Engine::AudioClip>(*_source->clip);
    clip->pitch = pitch;
    _source->clip = clip;
}

void VehicleSound::OnDisabled() {
    if (_source) _source->Stop();
}

}  // namespace Kit
