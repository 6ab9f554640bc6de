#pragma once
// The parking sensors: how far the nearest obstacle lies ahead of the car's front and behind its
// rear (anything solid but the car: walls, parked cars, props), shown as a row of bars for each
// end on the HUD and heard as beeps that come faster as the nearer end closes in, from Reach
// metres, and sound without a break under Continuous metres. The settings can turn them off.
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiImage.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class ParkingSensors : public Engine::Component {
public:
    static constexpr float Reach = 1.5f;        // metres: farther, no bar and no beep
    static constexpr float Continuous = 0.3f;   // metres: nearer, one steady tone
    static constexpr int Bars = 4;
    static constexpr float SlowestBeep = 0.8f;  // seconds between beeps at Reach
    static constexpr float FastestBeep = 0.12f; // just beyond Continuous

    // Set by the scene: the panel (shown while the sensors are on and the car drives), the front
    // and the rear bars, from the far one in: they light from the far one as an obstacle nears.
    Engine::Ref<Engine::SceneObject> panel;
    std::vector<Engine::Ref<Engine::UiImage>> frontBars, rearBars;

    // Bars lit for an obstacle at a distance (metres): 0 beyond Reach, all under Continuous.
    static int LitBars(float distance);
    // Seconds between beeps at a distance: 0 for the steady tone, a negative figure for silence.
    static float BeepInterval(float distance);
    // The colour of bar i (0 the far one) when lit.
    static Engine::Color BarColor(int i);

    // Metres to the nearest obstacle ahead and behind, as last measured (Reach when clear).
    float Front() const { return _front; }
    float Rear() const { return _rear; }
    bool Steady() const { return _tone && _tone->IsPlaying(); }
    // Beeps sounded since the scene started.
    int Beeps() const { return _beeps; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void Measure(const Kit::VehicleController& car);
    void Show(bool on);
    void Sound(float nearest, float dt);

    Engine::Ref<Kit::VehicleController> _car;
    Engine::Ref<Engine::AudioSource> _tone;
    float _front = Reach, _rear = Reach;
    float _sinceBeep = 0;
    int _beeps = 0;
};

}  // namespace Ravelo::Controls
