#pragma once
// A particle burst: Play restarts it; the window draws it while it plays.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace Engine {

class ParticleSystem final : public Component {
public:
    float duration = 0.6f;  // seconds
    Color color{1, 0.9f, 0.5f, 1};
    float size = 0.14f;  // metres across one particle as the burst starts
    int scatter = 0;     // which of the window's scatter patterns it throws: two systems of one
                         // object with different patterns throw their particles apart
    int plays = 0;  // times started, for tests and the renderer

    void Play() {
        ++plays;
        _startedAt = Time::Now();
    }
    bool IsPlaying() const { return plays > 0 && Time::Now() - _startedAt < duration; }
    float Age() const { return static_cast<float>(Time::Now() - _startedAt); }

private:
    double _startedAt = -1e9;
};

}  // namespace Engine
