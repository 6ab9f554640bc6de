// Frame time of the game window at 1280x720 under Xvfb with Mesa's software renderer: the
// median and 99th percentile over 600 frames for the garage, the city in both modes, and a
// busy street of cars built here as a fixed reference; the street and the career city once more
// with the camera's bloom and sun shafts on. Goal: median <= 16.7 ms.
// Without a display it starts its own Xvfb.
//
//   window_bench [--frames N] [--screenshot DIR] [--benchmark_filter=REGEX]
//   (DIR gets <case>.png of each case's last frame)
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "scenes/GameScenes.h"
#include "state/PrefKeys.h"
#include "view/Gl.h"
#include "testing/VirtualDisplay.h"
#include "view/Window.h"

namespace {

using namespace Engine;

// Circles the camera slowly round the street so every frame draws a different view.
class Orbit final : public Component {
protected:
    void OnFrame() override {
        float a = static_cast<float>(Time::RealNow()) * 0.25f;
        Vec3 at{std::sin(a) * 14, 5.5f, -std::cos(a) * 14};
        GetTransform().SetPosition(at);
        GetTransform().LookAt({0, 0.8f, 0});
    }
};

// Plays its object's particle burst again as soon as the last one is over.
class Sparks final : public Component {
protected:
    void OnFrame() override {
        if (auto* ps = Owner().Get<ParticleSystem>(); ps && !ps->IsPlaying()) ps->Play();
    }
};

SceneObject& Part(Scene& s, SceneObject& parent, Primitive shape, Vec3 pos, Vec3 scale, MaterialPtr m,
                  Vec3 euler = Vec3(0)) {
    auto& o = s.CreateObject("part", &parent);
    o.GetTransform().SetLocalPosition(pos);
    o.GetTransform().SetLocalScale(scale);
    o.GetTransform().SetLocalEulerAngles(euler);
    o.Add<MeshHolder>(shape);
    o.Add<MeshRenderer>(std::move(m));
    return o;
}

// A car of a few primitives: body, cabin, glass, four wheels, lamps and a neon glow.
void Car(Scene& s, Vec3 at, float heading, Color paint) {
    auto& car = s.CreateObject("Car");
    car.GetTransform().SetPosition(at);
    car.GetTransform().SetEulerAngles({0, heading, 0});
    auto body = MakeMaterial("paint", paint);
    auto glass = MakeMaterial("glass", {0.16f, 0.2f, 0.26f, 1});
    auto tyre = MakeMaterial("tyre", {0.08f, 0.08f, 0.09f, 1});
    auto rim = MakeMaterial("rim", {0.7f, 0.72f, 0.75f, 1});
    auto head = MakeMaterial("headlamp", {1, 0.97f, 0.85f, 1});
    head->emissive = true;
    auto tail = MakeMaterial("taillamp", {0.9f, 0.08f, 0.06f, 1});
    tail->emissive = true;
    Part(s, car, Primitive::Box, {0, 0.55f, 0}, {1.8f, 0.55f, 4.2f}, body);
    Part(s, car, Primitive::Box, {0, 1.05f, -0.25f}, {1.56f, 0.5f, 2.1f}, body);
    Part(s, car, Primitive::Box, {0, 1.05f, -0.25f}, {1.6f, 0.36f, 1.9f}, glass);
    Part(s, car, Primitive::Box, {0, 1.02f, 0.86f}, {1.5f, 0.4f, 0.06f}, glass, {-35, 0, 0});
    for (float x : {-0.82f, 0.82f})
        for (float z : {-1.35f, 1.35f}) {
            Part(s, car, Primitive::Cylinder, {x, 0.36f, z}, {0.72f, 0.28f, 0.72f}, tyre, {0, 0, 90});
            Part(s, car, Primitive::Cylinder, {x * 1.02f, 0.36f, z}, {0.4f, 0.27f, 0.4f}, rim, {0, 0, 90});
        }
    for (float x : {-0.62f, 0.62f}) {
        Part(s, car, Primitive::Box, {x, 0.62f, 2.1f}, {0.4f, 0.16f, 0.04f}, head);
        Part(s, car, Primitive::Box, {x, 0.66f, -2.1f}, {0.4f, 0.14f, 0.04f}, tail);
    }
    auto& glow = car.Add<Projector>();
    glow.material = MakeMaterial("neon", {paint.r, paint.g, paint.b, 0.8f});
    glow.size = {2.6f, 5};
}

// Whether the case being measured has the camera's image effects on.
bool g_effects = false;

void Street(Scene& s) {
    auto& cam = s.CreateObject("Camera");
    cam.Add<Camera>().fieldOfView = 55;
    cam.Add<Orbit>();
    cam.Add<Rig::Bloom>().SetEnabled(g_effects);
    cam.Add<Rig::SunShafts>().SetEnabled(g_effects);
    auto asphalt = MakeMaterial("asphalt", {0.22f, 0.22f, 0.24f, 1});
    auto& road = s.CreateObject("Road");
    road.Add<MeshHolder>(Primitive::Plane);
    road.Add<MeshRenderer>(asphalt);
    road.GetTransform().SetLocalScale({14, 1, 200});
    auto line = MakeMaterial("line", {0.95f, 0.95f, 0.9f, 1});
    for (int i = -20; i <= 20; ++i) {
        auto& mark = s.CreateObject("Mark");
        mark.Add<MeshHolder>(Primitive::Box);
        mark.Add<MeshRenderer>(line);
        mark.GetTransform().SetPosition({0, 0.005f, i * 5.f});
        mark.GetTransform().SetLocalScale({0.15f, 0.01f, 2.2f});
    }
    const Color paints[] = {{0.85f, 0.12f, 0.1f, 1}, {0.1f, 0.35f, 0.85f, 1}, {0.95f, 0.75f, 0.1f, 1},
                            {0.15f, 0.7f, 0.3f, 1},  {0.9f, 0.9f, 0.92f, 1},  {0.5f, 0.2f, 0.7f, 1}};
    for (int i = 0; i < 6; ++i) Car(s, {i % 2 ? 3.2f : -3.2f, 0, -12.f + i * 5}, i % 2 ? 180.f : 0.f, paints[i]);
    Car(s, {0, 0, 0}, 30, {0.9f, 0.3f, 0.05f, 1});
    for (int i = 0; i < 16; ++i) {
        auto& b = s.CreateObject("Building");
        b.Add<MeshHolder>(Primitive::Box);
        float h = 6 + float((i * 7) % 5) * 4;
        b.Add<MeshRenderer>(MakeMaterial("wall", {0.55f + 0.05f * (i % 3), 0.52f, 0.5f - 0.04f * (i % 4), 1}));
        b.GetTransform().SetPosition({i % 2 ? 16.f : -16.f, h / 2, -40.f + (i / 2) * 11});
        b.GetTransform().SetLocalScale({10, h, 9});
    }
    auto& sparks = s.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 1, 3});
    sparks.Add<ParticleSystem>().duration = 1.2f;
    sparks.Add<Sparks>();

    auto& hud = s.CreateObject("Hud");
    hud.Add<UiRect>(Rect{20, 640, 300, 60});
    hud.Add<UiImage>().color = {0, 0, 0, 0.45f};
    auto& label = s.CreateObject("Label", &hud);
    label.Add<UiRect>(Rect{30, 640, 280, 60}, 1);
    label.Add<UiText>("Frame time check");
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(p * double(v.size())) - 1));
    return v[i];
}

struct Case {
    const char* label;   // what the table calls it, and the screenshot's name
    const char* scene;
    const char* mode;    // the play scene's mode, or null
    bool effects = false;  // bloom and sun shafts on
};

void Measure(Runtime& runtime, const Case& c, int frames, const std::string& shots) {
    if (c.mode) Prefs().WriteText(std::string(Ravelo::State::CurrentScene.name), c.mode);
    g_effects = c.effects;
    const std::int32_t setting = c.effects ? Ravelo::State::SettingOn : 0;
    Ravelo::State::Write(Ravelo::State::Shaft, setting);
    Ravelo::State::Write(Ravelo::State::AmplifyColor, setting);
    runtime.Start(c.scene);
    std::vector<double> times;
    Uint64 last = 0;
    const double freq = double(SDL_GetPerformanceFrequency());
    View::WindowOptions options;
    options.vsync = false;
    // The hook runs after each frame is shown: the time between two calls is one whole frame.
    int rc = View::RunWindow(runtime, options, [&] {
        static bool named = false;
        if (!named) {
            named = true;
            std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        }
        Uint64 now = SDL_GetPerformanceCounter();
        if (last) times.push_back(double(now - last) / freq * 1000);
        last = now;
        if (int(times.size()) < frames) return true;
        if (!shots.empty()) View::SaveScreenshot(shots + "/" + (std::strchr(c.label, '/') + 1) + ".png");
        return false;
    });
    if (rc != 0 || times.empty()) {
        std::printf("%s: the window did not run\n", c.label);
        return;
    }
    double median = Percentile(times, 0.5), p99 = Percentile(times, 0.99);
    std::printf("%-24s median %6.2f ms   p99 %6.2f ms   %zu frames   %s\n", c.label, median, p99, times.size(),
                median <= 16.7 ? "ok" : "SLOW (goal: median <= 16.7 ms)");
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string shots, filter;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc) shots = argv[++i];
        // scripts/bench hands every program the same arguments; a filter picks cases here too.
        else if (a.rfind("--benchmark_filter=", 0) == 0) filter = a.substr(19);
    }
    const Case cases[] = {{"Window/Street", "Street", nullptr},
                          {"Window/Garage", "Garage", nullptr},
                          {"Window/CityCareer", "City", "Levels"},
                          {"Window/CityFreeDrive", "City", "City"},
                          {"Window/StreetEffects", "Street", nullptr, true},
                          {"Window/CityCareerEffects", "City", "Levels", true}};
    std::vector<const Case*> chosen;
    for (const Case& c : cases)
        if (filter.empty() || std::regex_search(c.label, std::regex(filter))) chosen.push_back(&c);
    if (chosen.empty()) return 0;

    View::VirtualDisplay display;
    if (!std::getenv("DISPLAY")) {
        if (!display.Start()) {
            std::printf("window_bench: skipped, no display and no Xvfb (install the package xvfb)\n");
            return 0;
        }
        setenv("DISPLAY", display.Name().c_str(), 1);
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("window frame time at 1280x720, Mesa software renderer, vsync off, %d frames each\n", frames);
    Runtime runtime;
    Ravelo::Scenes::RegisterGameScenes(runtime);
    runtime.RegisterScene("Street", Street);
    for (const Case* c : chosen) Measure(runtime, *c, frames, shots);
    return 0;
}
