/*
 * Reads the stored toggles once at start, plays or stops the ambient sound, then switches two
 * effects on the main camera. A later change to a setting isn't picked up here.
 */
#include "controls/SettingsLoader.h"

#include "platform/engine/Scene.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "state/PrefKeys.h"

namespace Ravelo::Controls {

namespace {
bool IsOn(const Ravelo::State::Key<std::int32_t>& key) {
    return Ravelo::State::Read(key) == Ravelo::State::SettingOn;
}

template <class Effect>
void Switch(Engine::Camera& cam, bool on) {
    // An effect the camera's object doesn't carry is passed over.
    if (auto* effect = cam.Owner().Get<Effect>()) effect->SetEnabled(on);
}
}  // namespace

void SettingsLoader::OnStarted() {
    if (auto* sound = AmbiantSound.Get()) {
        if (IsOn(Ravelo::State::AmbientSound)) sound->Play();
        else sound->Stop();
    }
    if (!mainCamera)
        if (auto* tagged = GetScene().FindByTag(MainCameraTag)) mainCamera = tagged->Get<Engine::Camera>();
    auto* cam = mainCamera.Get();
    // The sound is already set by now, so a scene with no camera still gets that setting.
    if (!cam) return;
    Switch<Rig::SunShafts>(*cam, IsOn(Ravelo::State::Shaft));
    Switch<Rig::Bloom>(*cam, IsOn(Ravelo::State::AmplifyColor));
}

}  // namespace Ravelo::Controls
