/*
 * Saves each camera's background and daylight before darkening it and puts them back on disable; a
 * day level saves nothing, so disabling it changes no camera.
 */
#include "level/LevelLighting.h"

#include "platform/engine/Scene.h"

namespace Ravelo::Game {

void LevelLighting::OnEnabled() {
    if (!night) return;
    _day.clear();
    for (auto* cam : GetScene().FindAll<Engine::Camera>(true)) {
        _day.push_back({Engine::Ref<Engine::Camera>(cam), cam->background, cam->daylight});
        cam->background = NightSky;
        cam->daylight = NightDaylight;
    }
}

void LevelLighting::OnDisabled() {
    for (const Kept& k : _day)
        if (auto* cam = k.camera.Get()) {
            cam->background = k.background;
            cam->daylight = k.daylight;
        }
    _day.clear();
}

}  // namespace Ravelo::Game
