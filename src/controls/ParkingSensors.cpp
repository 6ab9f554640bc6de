#include "controls/ParkingSensors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/CarBody.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/SettingsScreen.h"
#include "platform/kit/SightLine.h"

namespace Ravelo::Controls {

namespace {
// The sensors sit in the bumpers: three across each end, at this share of the body's height.
constexpr float SensorHeight = 0.35f;
constexpr float SensorRadius = 0.12f;
const Engine::AudioClip Beep{"sensor beep", 0.07f, Engine::Sound::Tone, 2.f};
}  // namespace

int ParkingSensors::LitBars(float distance) {
    if (!(distance < Reach)) return 0;
    if (distance < Continuous) return Bars;
    // The bars between Continuous and Reach, evenly.
    const float t = (Reach - distance) / (Reach - Continuous);
    return std::clamp(1 + static_cast<int>(t * (Bars - 1)), 1, Bars - 1);
}

float ParkingSensors::BeepInterval(float distance) {
    if (!(distance < Reach)) return -1;
    if (distance < Continuous) return 0;
    const float t = (distance - Continuous) / (Reach - Continuous);
    return FastestBeep + (SlowestBeep - FastestBeep) * t;
}

Engine::Color ParkingSensors::BarColor(int i) {
    // Green far off, amber, red at the bumper.
    if (i >= Bars - 1) return {0.95f, 0.2f, 0.15f, 1};
    if (i == Bars - 2) return {1.0f, 0.6f, 0.1f, 1};
    return {0.3f, 0.85f, 0.3f, 1};
}

void ParkingSensors::OnStarted() {
    auto& tone = Owner().Add<Engine::AudioSource>();
    tone.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"sensor tone", 1.f, Engine::Sound::Tone, 2.f});
    tone.loop = true;
    tone.volume = 0.5f;
    _tone = &tone;
    Show(false);
}

void ParkingSensors::Show(bool on) {
    if (auto* p = panel.Get(); p && p->IsSelfShown() != on) p->SetShown(on);
    if (!on && _tone && _tone->IsPlaying()) _tone->Stop();
}

void ParkingSensors::Measure(const Kit::VehicleController& car) {
    const CarBody box = BodyOf(car);
    const auto& t = car.GetTransform();
    const auto* body = car.Owner().Get<Engine::Body>();
    const float y = box.centre.y - box.size.y / 2 + box.size.y * SensorHeight;
    const float half = box.size.z / 2;
    // Three across each end, from just inside the bumper, so an obstacle touching it still reads
    // as near; the sphere's front starts at the bumper: the way it travels is the gap.
    std::array<Engine::Vec3, 6> froms, alongs;
    std::array<float, 6> gaps{};
    const Engine::Vec3 forward = t.Forward();
    for (int i = 0; i < 6; ++i) {
        const float end = i < 3 ? 1.f : -1.f, across = 0.4f * static_cast<float>(i % 3 - 1);
        const Engine::Vec3 local{box.centre.x + across * box.size.x, y, box.centre.z + end * (half - SensorRadius)};
        froms[static_cast<std::size_t>(i)] = t.TransformPoint(local);
        alongs[static_cast<std::size_t>(i)] = forward * end;
    }
    Kit::SweepDistances(GetScene(), froms, alongs, Reach, SensorRadius, body, gaps);
    auto nearest = [&](std::size_t first) {
        return std::max(0.f, std::min({Reach, gaps[first], gaps[first + 1], gaps[first + 2]}));
    };
    _front = nearest(0);
    _rear = nearest(3);
}

void ParkingSensors::Sound(float nearest, float dt) {
    const float interval = BeepInterval(nearest);
    if (interval == 0) {
        if (_tone && !_tone->IsPlaying()) _tone->Play();
        return;
    }
    if (_tone && _tone->IsPlaying()) _tone->Stop();
    if (interval < 0) {
        _sinceBeep = SlowestBeep;  // the first beep comes as soon as something is in reach
        return;
    }
    _sinceBeep += dt;
    if (_sinceBeep >= interval) {
        _sinceBeep = 0;
        ++_beeps;
        Engine::AudioSource::PlayOnceAt(Beep, GetTransform().Position());
    }
}

void ParkingSensors::OnFrame() {
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    auto* car = _car.Get();
    const bool on = car && Kit::SettingsScreen::AidOn(Kit::SettingsScreen::Aid::Sensors) && car->canControl;
    Show(on && !car->held);
    if (!on) return;
    if (car->held) return;  // a pause holds them silent
    Measure(*car);
    auto light = [](std::vector<Engine::Ref<Engine::UiImage>>& bars, float distance) {
        const int lit = LitBars(distance);
        for (int i = 0; i < static_cast<int>(bars.size()); ++i)
            if (auto* bar = bars[static_cast<std::size_t>(i)].Get())
                bar->color = i < lit ? BarColor(i) : Engine::Color{1, 1, 1, 0.18f};
    };
    light(frontBars, _front);
    light(rearBars, _rear);
    Sound(std::min(_front, _rear), Engine::Time::Delta());
}

}  // namespace Ravelo::Controls
