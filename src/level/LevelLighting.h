#pragma once
// The time of day of a career level: on its level object, it turns the play scene's cameras to
// night while the level is shown (a dark sky, the sun all but gone, the street lamps and the
// cars' headlights lighting what the player sees) and back to day when it is hidden.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Ravelo::Game {

class LevelLighting final : public Engine::Component {
public:
    bool night = false;

    static constexpr Engine::Color NightSky{0.035f, 0.05f, 0.11f, 1};
    // The moon's and the night sky's share of the day's light.
    static constexpr float NightDaylight = 0.12f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Kept {
        Engine::Ref<Engine::Camera> camera;
        Engine::Color background;
        float daylight;
    };
    std::vector<Kept> _day;  // the cameras as they were
};

}  // namespace Ravelo::Game
