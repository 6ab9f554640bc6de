// Frame time of the game window at 1280x720 under Xvfb with Mesa's software renderer: the
// median and 99th percentile of each case's frames for the garage, the city in both modes, a busy
// street of cars built here as a fixed reference, and a grid city built here (blocks of streets,
// buildings and props, parked cars, the first car of the catalogue driving round a block under a
// chase camera); the street, the city in both modes and the grid city once more with the camera's
// bloom and sun shafts on. Goal: median <= 16.7 ms. Each case also gives the processor time a
// frame, of the game's thread and of all threads (the renderer's own included), which swings far
// less with the machine's load than the frame time does.
// The 3D picture's size follows the frame time as in a player's window, the frames it takes to
// settle left out; --render-scale S holds it at S of the window's size (1: full size).
// Without a display it starts its own Xvfb.
//
//   window_bench [--frames N] [--render-scale S] [--screenshot DIR] [--benchmark_filter=REGEX]
//   (DIR gets <case>.png of each case's last frame)
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
#include "content/Content.h"
#include "controls/RearMirror.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/play/CityObjects.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "scenes/modes/PlayCameras.h"
#include "state/PrefKeys.h"
#include "view/Gl.h"
#include "view/SceneParts.h"
#include "testing/VirtualDisplay.h"
#include "view/RenderScale.h"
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

// The share of the window's size the 3D picture is drawn at; 0 follows the frame time.
float g_renderScale = 0;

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

// Drives its car round a loop of streets at a steady pace, wheels and all, with the chase
// camera behind it: the view a player has in the city.
class Cruise final : public Component {
public:
    Transform* camera = nullptr;
    float side = 0;  // the loop's half side, metres

protected:
    void OnFrame() override {
        // Round the square, corners cut by quarter circles of 8 m.
        const float speed = 9, r = 8, straight = 2 * (side - r), lap = 4 * straight + 2 * 3.14159265f * r;
        float d = std::fmod(float(Time::RealNow()) * speed, lap);
        Vec3 at{0}, dir{0};
        for (int leg = 0; leg < 4; ++leg) {
            // Leg 0 runs +z along x = -side, then +x, -z, -x.
            const Vec3 dirs[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
            const Vec3 starts[4] = {{-side, 0, -side + r}, {-side + r, 0, side}, {side, 0, side - r}, {side - r, 0, -side}};
            if (d <= straight) {
                at = starts[leg] + dirs[leg] * d;
                dir = dirs[leg];
                break;
            }
            d -= straight;
            const float arc = 3.14159265f * r / 2;
            if (d <= arc) {
                const Vec3 next = dirs[(leg + 1) % 4];
                const Vec3 centre = starts[leg] + dirs[leg] * straight + next * r;
                float a = d / r;
                at = centre - next * (r * std::cos(a)) + dirs[leg] * (r * std::sin(a));
                dir = glm::normalize(dirs[leg] * std::cos(a) + next * std::sin(a));
                break;
            }
            d -= arc;
        }
        // Keep to the right-hand lane.
        at += Vec3(dir.z, 0, -dir.x) * 2.f;
        GetTransform().SetPosition(at);
        GetTransform().SetEulerAngles({0, glm::degrees(std::atan2(dir.x, dir.z)), 0});
        if (camera) {
            camera->SetPosition(at - dir * 7.5f + Vec3(0, 3.2f, 0));
            camera->LookAt(at + dir * 4.f + Vec3(0, 0.8f, 0));
        }
    }
};

// A benchmark city of the bench's own: a grid of streets with lines, kerbs and pavements, blocks
// of buildings, trees, lamps and benches, a park, a waterfront, parked cars; the player's car
// drives round a block with the chase camera behind it.
void GridCity(Scene& s) {
    auto& cam = s.CreateObject("Camera");
    auto& lens = cam.Add<Camera>();
    lens.fieldOfView = 55;
    lens.farPlane = 600;
    cam.Add<Rig::Bloom>().SetEnabled(g_effects);
    cam.Add<Rig::SunShafts>().SetEnabled(g_effects);

    auto mat = [](const char* name, Color c, Surface surface) {
        auto m = MakeMaterial(name, c);
        m->surface = surface;
        return m;
    };
    auto asphalt = mat("asphalt", {0.24f, 0.24f, 0.26f, 1}, Surface::Asphalt);
    auto paint = mat("paint", {0.92f, 0.92f, 0.88f, 1}, Surface::Paint);
    auto yellow = mat("paint", {0.95f, 0.78f, 0.2f, 1}, Surface::Paint);
    auto pavement = mat("pavement", {0.62f, 0.6f, 0.57f, 1}, Surface::Pavement);
    auto kerb = mat("kerb", {0.7f, 0.7f, 0.68f, 1}, Surface::Kerb);
    auto grass = mat("grass", {0.3f, 0.5f, 0.22f, 1}, Surface::Grass);
    auto water = mat("water", {0.12f, 0.3f, 0.38f, 1}, Surface::Water);
    auto trunk = mat("trunk", {0.36f, 0.25f, 0.16f, 1}, Surface::Plain);
    auto leaves = mat("leaves", {0.2f, 0.45f, 0.18f, 1}, Surface::Grass);
    auto pole = mat("pole", {0.3f, 0.32f, 0.34f, 1}, Surface::Metal);
    auto lamp = mat("lamp", {1, 0.95f, 0.8f, 1}, Surface::Plain);
    lamp->emissive = true;
    auto wood = mat("bench", {0.55f, 0.38f, 0.22f, 1}, Surface::Plain);
    const Color walls[] = {{0.62f, 0.36f, 0.28f, 1}, {0.78f, 0.72f, 0.62f, 1}, {0.5f, 0.52f, 0.56f, 1},
                           {0.7f, 0.56f, 0.42f, 1},  {0.56f, 0.3f, 0.26f, 1},  {0.82f, 0.8f, 0.76f, 1}};
    std::vector<MaterialPtr> brick;
    for (Color c : walls) brick.push_back(mat("brick", c, Surface::Brick));
    auto glass = mat("glass front", {0.3f, 0.42f, 0.5f, 1}, Surface::Glass);

    auto piece = [&](const char* name, Primitive shape, Vec3 at, Vec3 scale, const MaterialPtr& m) {
        auto& o = s.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(scale);
        o.Add<MeshHolder>(shape).isStatic = true;
        o.Add<MeshRenderer>(m);
        return &o;
    };
    // Blocks of 60 m between streets 14 m wide: 6 x 6 blocks, 444 m across.
    const int blocks = 6;
    const float block = 60, street = 14, pitch = block + street, extent = blocks * pitch / 2;
    piece("Road", Primitive::Plane, {0, 0, 0}, {blocks * pitch + street, 1, blocks * pitch + street}, asphalt);
    for (int i = 0; i <= blocks; ++i) {
        const float c = -extent + i * pitch;  // the street's centre line
        for (int j = 0; j < blocks; ++j) {
            const float from = -extent + j * pitch + street / 2, mid = from + block / 2;
            // Dashed centre lines and edge lines, both ways.
            for (float t = from + 1; t < from + block - 1; t += 6) {
                piece("Line", Primitive::Plane, {c, 0.02f, t + 1.5f}, {0.15f, 1, 3}, paint);
                piece("Line", Primitive::Plane, {t + 1.5f, 0.02f, c}, {3, 1, 0.15f}, paint);
            }
            for (float e : {-1.f, 1.f}) {
                piece("Edge", Primitive::Plane, {c + e * 5.8f, 0.02f, mid}, {0.12f, 1, block - 4}, paint);
                piece("Edge", Primitive::Plane, {mid, 0.02f, c + e * 5.8f}, {block - 4, 1, 0.12f}, yellow);
            }
            // A crossing at each end of the block's street.
            for (int k = 0; k < 6; ++k)
                piece("Crossing", Primitive::Plane, {c - 5 + k * 2.f, 0.02f, from + 2}, {1, 1, 3}, paint);
        }
    }
    int n = 0;
    for (int bx = 0; bx < blocks; ++bx)
        for (int bz = 0; bz < blocks; ++bz, ++n) {
            const float x0 = -extent + bx * pitch + street / 2, z0 = -extent + bz * pitch + street / 2;
            const Vec3 centre{x0 + block / 2, 0, z0 + block / 2};
            if (bx == 0) {  // the waterfront: a quay and the water beyond it
                piece("Quay", Primitive::Box, centre + Vec3(0, 0.075f, 0), {block, 0.15f, block}, pavement);
                piece("Water", Primitive::Plane, centre + Vec3(-14, 0.2f, 0), {block - 28, 1, block}, water);
                continue;
            }
            piece("Pavement", Primitive::Box, centre + Vec3(0, 0.075f, 0), {block, 0.15f, block}, pavement);
            for (float e : {-1.f, 1.f}) {
                piece("Kerb", Primitive::Box, centre + Vec3(e * (block / 2 - 0.15f), 0.08f, 0), {0.3f, 0.16f, block}, kerb);
                piece("Kerb", Primitive::Box, centre + Vec3(0, 0.08f, e * (block / 2 - 0.15f)), {block, 0.16f, 0.3f}, kerb);
            }
            if (bx == 3 && bz == 2) {  // the park
                piece("Grass", Primitive::Box, centre + Vec3(0, 0.1f, 0), {block - 8, 0.1f, block - 8}, grass);
                for (int t = 0; t < 16; ++t) {
                    Vec3 at = centre + Vec3(-20 + (t % 4) * 13.f, 0, -20 + (t / 4) * 13.f);
                    piece("Trunk", Primitive::Cylinder, at + Vec3(0, 1.5f, 0), {0.4f, 3, 0.4f}, trunk);
                    piece("Crown", Primitive::Sphere, at + Vec3(0, 4.2f, 0), {3.6f, 3.4f, 3.6f}, leaves);
                }
                continue;
            }
            // Buildings round the block's edge, of varied height.
            for (int k = 0; k < 8; ++k) {
                const int side = k / 2, half = k % 2;
                const float h = 8 + float((n * 7 + k * 5) % 6) * 4.5f;
                const float w = 24, d = 14;
                Vec3 at = centre;
                Vec3 size;
                const float off = block / 2 - 3 - d / 2, along = (half ? 1.f : -1.f) * 13;
                if (side == 0) at += Vec3(along, 0, -off), size = {w, h, d};
                if (side == 1) at += Vec3(along, 0, off), size = {w, h, d};
                if (side == 2) at += Vec3(-off, 0, along * 0.35f), size = {d, h, 9};
                if (side == 3) at += Vec3(off, 0, along * 0.35f), size = {d, h, 9};
                at.y = 0.15f + h / 2;
                const auto& m = (n + k) % 7 == 0 ? glass : brick[std::size_t((n * 3 + k) % 6)];
                piece("Building", Primitive::Box, at, size, m);
            }
            // Trees, lamps and benches along the pavement.
            for (int k = 0; k < 4; ++k) {
                const float t = -block / 2 + 7.5f + k * 15;
                for (float e : {-1.f, 1.f}) {
                    Vec3 at = centre + Vec3(t, 0.15f, e * (block / 2 - 1.6f));
                    if (k % 2 == 0) {
                        piece("Trunk", Primitive::Cylinder, at + Vec3(0, 1.3f, 0), {0.3f, 2.6f, 0.3f}, trunk);
                        piece("Crown", Primitive::Sphere, at + Vec3(0, 3.4f, 0), {2.6f, 2.4f, 2.6f}, leaves);
                    } else {
                        piece("LampPost", Primitive::Cylinder, at + Vec3(0, 2.5f, 0), {0.14f, 5, 0.14f}, pole);
                        piece("Lamp", Primitive::Sphere, at + Vec3(0, 5.1f, 0), {0.45f, 0.45f, 0.45f}, lamp);
                        piece("Bench", Primitive::Box, at + Vec3(2.5f, 0.45f, 0), {1.8f, 0.12f, 0.5f}, wood);
                    }
                }
            }
        }
    // Cars parked along the kerbs: they may be driven away, so they are not static.
    const Color paints[] = {{0.85f, 0.12f, 0.1f, 1}, {0.1f, 0.35f, 0.85f, 1}, {0.95f, 0.75f, 0.1f, 1},
                            {0.15f, 0.7f, 0.3f, 1},  {0.9f, 0.9f, 0.92f, 1},  {0.12f, 0.12f, 0.13f, 1}};
    for (int i = 0; i < 24; ++i) {
        const float c = -extent + float(1 + i % 5) * pitch;
        Car(s, {c - 4.6f, 0, -extent + 20 + (i / 5) * 37.f + (i % 3) * 6}, 0, paints[i % 6]);
    }
    // The player's car: the first of the catalogue, as the garage shows it.
    const Ravelo::Menu::CarCatalogue catalogue = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment()).cars;
    auto car = Ravelo::Scenes::MakeCarTemplate(catalogue, 0, Ravelo::Scenes::CarUse::Show);
    auto& player = s.Instantiate(*car);
    auto& cruise = player.Add<Cruise>();
    cruise.camera = &cam.GetTransform();
    cruise.side = pitch;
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
    bool mirror = false;   // the rear-view mirror shown, looking back from over the chase camera
};

// Shows the play scene's mirror as reversing would, looking back from the chase camera's place;
// false when the scene has no mirror.
bool ShowMirror(Scene& scene) {
    auto* mirror = scene.FindAnyByName(Ravelo::Scenes::Objects::RearMirror);
    auto* chase = scene.FindAnyByName(Ravelo::Scenes::Objects::MainCamera);
    if (!mirror || !chase) return false;
    if (auto* reverse = mirror->Get<Ravelo::Controls::RearMirror>()) reverse->SetEnabled(false);
    for (const char* name : {Ravelo::Scenes::Objects::MirrorCamera, Ravelo::Scenes::Objects::MirrorFrame})
        if (auto* o = scene.FindAnyByName(name)) o->Show();
    if (auto* view = scene.FindAnyByName(Ravelo::Scenes::Objects::MirrorCamera)) {
        const auto& from = chase->GetTransform();
        view->GetTransform().SetPosition(from.Position());
        view->GetTransform().SetRotation(FromEuler({5, from.EulerAngles().y + 180, 0}));
    }
    return true;
}

void Measure(Runtime& runtime, const Case& c, int frames, const std::string& shots) {
    if (c.mode) Prefs().WriteText(std::string(Ravelo::State::CurrentScene.name), c.mode);
    g_effects = c.effects;
    const std::int32_t setting = c.effects ? Ravelo::State::SettingOn : 0;
    Ravelo::State::Write(Ravelo::State::Shaft, setting);
    Ravelo::State::Write(Ravelo::State::AmplifyColor, setting);
    runtime.Start(c.scene);
    std::vector<double> times;
    Uint64 last = 0;
    // Processor time as well as wall time: on a shared machine the wall time swings with the
    // load, the work a frame costs much less.
    auto cpu = [](clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
    };
    double thread0 = 0, process0 = 0, thread1 = 0, process1 = 0;
    std::uint64_t walks0 = 0;
    const double freq = double(SDL_GetPerformanceFrequency());
    View::WindowOptions options;
    options.vsync = false;
    options.renderScale = g_renderScale;
    std::vector<float> scales;
    View::FrameFigures figures;
    int shadows0 = 0, settling = 0;
    bool mirrorShown = false;
    int hooks = 0;
    // The hook runs once a frame, before it is shown: the time between two calls is one whole frame.
    int rc = View::RunWindow(runtime, options, [&] {
        static bool named = false;
        if (!named) {
            named = true;
            std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        }
        // The chase camera is placed at the end of the play scene's first frame.
        if (c.mirror && !mirrorShown && ++hooks > 3 && runtime.ActiveScene())
            mirrorShown = ShowMirror(*runtime.ActiveScene());
        Uint64 now = SDL_GetPerformanceCounter();
        figures = View::LastFrameFigures();
        // While the picture's size follows the frame time, the frames it takes to settle are not
        // counted.
        if (g_renderScale <= 0 && ++settling <= View::RenderScale::Settle + 4 * View::RenderScale::Window) return true;
        if (last) {
            times.push_back(double(now - last) / freq * 1000);
            scales.push_back(figures.renderScale);
        } else {
            thread0 = cpu(CLOCK_THREAD_CPUTIME_ID);
            process0 = cpu(CLOCK_PROCESS_CPUTIME_ID);
            walks0 = View::SceneParts::walks;
            shadows0 = figures.staticShadowDraws;
        }
        last = now;
        thread1 = cpu(CLOCK_THREAD_CPUTIME_ID);
        process1 = cpu(CLOCK_PROCESS_CPUTIME_ID);
        if (int(times.size()) < frames) return true;
        if (!shots.empty()) View::SaveScreenshot(shots + "/" + (std::strchr(c.label, '/') + 1) + ".png");
        return false;
    });
    if (rc != 0 || times.empty()) {
        std::printf("%s: the window did not run\n", c.label);
        return;
    }
    double median = Percentile(times, 0.5), p99 = Percentile(times, 0.99);
    std::sort(scales.begin(), scales.end());
    const double n = double(times.size());
    std::printf("%-24s median %6.2f ms   p99 %6.2f ms   %zu frames   %s\n", c.label, median, p99, times.size(),
                median <= 16.7 ? "ok" : "SLOW (goal: median <= 16.7 ms)");
    std::printf("%-24s processor a frame: game thread %6.2f ms, all threads %6.2f ms; scene walked %d times\n", "",
                (thread1 - thread0) / n, (process1 - process0) / n, int(View::SceneParts::walks - walks0));
    std::printf("%-24s 3D picture at %.3f of the window's size (middle frame), %.3f to %.3f; last frame: %d draws "
                "of %d triangles, the sun's map %d of %d; its static casters drawn %d times\n",
                "", double(scales[scales.size() / 2]), double(scales.front()), double(scales.back()), figures.drawCalls,
                figures.triangles, figures.shadowDrawCalls, figures.shadowTriangles, figures.staticShadowDraws - shadows0);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string shots, filter;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--render-scale" && i + 1 < argc) g_renderScale = float(std::atof(argv[++i]));
        else if (a == "--screenshot" && i + 1 < argc) shots = argv[++i];
        // scripts/bench hands every program the same arguments; a filter picks cases here too.
        else if (a.rfind("--benchmark_filter=", 0) == 0) filter = a.substr(19);
    }
    const Case cases[] = {{"Window/Street", "Street", nullptr},
                          {"Window/Garage", "Garage", nullptr},
                          {"Window/CityCareer", "City", "Levels"},
                          {"Window/CityFreeDrive", "City", "City"},
                          {"Window/StreetEffects", "Street", nullptr, true},
                          {"Window/CityCareerEffects", "City", "Levels", true},
                          {"Window/CityFreeDriveEffects", "City", "City", true},
                          {"Window/CityCareerMirror", "City", "Levels", false, true},
                          {"Window/GridCity", "GridCity", nullptr},
                          {"Window/GridCityEffects", "GridCity", nullptr, true}};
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
    const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    Runtime runtime;
    Ravelo::Scenes::RegisterGameScenes(runtime, content);
    runtime.RegisterScene("Street", Street);
    runtime.RegisterScene("GridCity", GridCity);
    for (const Case* c : chosen) Measure(runtime, *c, frames, shots);
    return 0;
}
