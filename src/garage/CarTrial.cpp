#include "garage/CarTrial.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Menu {

namespace {

constexpr float Kmh50 = 50 / 3.6f;
constexpr float Pi = 3.14159265f;
// Top speed: full throttle until the best speed has not grown by this much (m/s) for this long.
constexpr float StillGaining = 0.05f;
constexpr float FlatSeconds = 2;
// Frames the car settles on its springs before a run.
constexpr int SettleFrames = 60;

// The flat world: a wide floor and the car on it, live and stepped by hand.
class Track {
public:
    Track(const Kit::CarSettings& settings, const std::vector<Bodies::BodyBox>& boxes) : _scene("CarTrial") {
        auto& floor = _scene.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.Add<Engine::BoxCollider>(Engine::Vec3(4000, 1, 4000));
        auto& car = _scene.CreateObject("Car");
        car.GetTransform().SetPosition({0, 0.05f, 0});
        car.Add<Engine::Body>();
        if (boxes.empty()) {
            car.Add<Engine::BoxCollider>(settings.size).center = Engine::Vec3(0, settings.size.y / 2 + 0.3f, 0);
        } else {
            for (const Bodies::BodyBox& box : boxes) car.Add<Engine::BoxCollider>(box.size).center = box.center;
        }
        _car = &car.Add<Kit::VehicleController>(settings);
        _scene.Activate();
        _scene.RunStartPass();
        for (int i = 0; i < SettleFrames; ++i) Frame(0, 0);
    }
    ~Track() { _scene.Unload(); }
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // One frame at the fixed step with the inputs, as the runtime orders it.
    void Frame(float throttle, float steer) {
        Engine::Time::BeginFrame(Engine::Time::FixedStep, Engine::Time::FixedStep);
        _car->SetInputs(throttle, steer, false);
        _scene.RunStartPass();
        _scene.Physics().Step(Engine::Time::FixedStep);
        _scene.RunFramePass();
    }
    float Speed() const { return _car->ForwardSpeed(); }
    float Heading() const {
        const Engine::Vec3 f = _car->GetTransform().Forward();
        return std::atan2(f.x, f.z);
    }
    // Where the front wheel on the left stands now (the outer one in a turn to the right).
    Engine::Vec3 OuterFrontWheel() const {
        const btRaycastVehicle* v = _car->NativeVehicle();
        if (!v || v->getNumWheels() == 0) return _car->GetTransform().Position();
        const btVector3 at = v->getWheelInfo(0).m_worldTransform.getOrigin();
        return {at.x(), at.y(), at.z()};
    }

private:
    Engine::Scene _scene;
    Kit::VehicleController* _car = nullptr;
};

constexpr int MostFrames = static_cast<int>(CarTrial::MostSeconds * 60);

// Full throttle from rest: the time to 50 km/h, then on until the speed stops rising.
void Straight(Track& track, CarFigures& out) {
    float best = 0, bestSince = 0;
    for (int frame = 1; frame <= MostFrames; ++frame) {
        track.Frame(1, 0);
        const float seconds = static_cast<float>(frame) / 60;
        const float speed = track.Speed();
        if (out.zeroTo50 == 0 && speed >= Kmh50) out.zeroTo50 = seconds;
        if (speed > best + StillGaining) {
            best = speed;
            bestSince = seconds;
        }
        out.topSpeed = std::max(out.topSpeed, speed);
        if (seconds - bestSince > FlatSeconds) break;
    }
}

// Full lock to the right at walking pace: once the car turns steadily, the outer front wheel's
// path over one whole turn; its widest span is the circle's diameter.
void Circle(Track& track, CarFigures& out) {
    auto drive = [&] { track.Frame(track.Speed() < CarTrial::CircleSpeed ? 0.5f : 0.f, 1); };
    for (int i = 0; i < 240; ++i) drive();
    std::vector<Engine::Vec3> path;
    float turned = 0, last = track.Heading();
    for (int frame = 0; frame < MostFrames && std::abs(turned) < 2 * Pi; ++frame) {
        drive();
        float step = track.Heading() - last;
        last += step;
        if (step > Pi) step -= 2 * Pi;
        if (step < -Pi) step += 2 * Pi;
        turned += step;
        if (frame % 4 == 0) path.push_back(track.OuterFrontWheel());
    }
    float widest = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        for (std::size_t j = i + 1; j < path.size(); ++j) {
            const Engine::Vec3 d = path[i] - path[j];
            widest = std::max(widest, std::hypot(d.x, d.z));
        }
    out.turningCircle = widest;
}

}  // namespace

CarFigures CarTrial::Measure(const Kit::CarSettings& settings, const std::vector<Bodies::BodyBox>& boxes) {
    const Engine::Time::Clocks game = Engine::Time::Save();
    CarFigures out;
    {
        Track track(settings, boxes);
        Straight(track, out);
    }
    {
        Track track(settings, boxes);
        Circle(track, out);
    }
    Engine::Time::Put(game);
    return out;
}

const CarFigures& CarTrial::Of(const std::string& id, const Kit::CarSettings& settings,
                               const std::vector<Bodies::BodyBox>& boxes) {
    struct Measured {
        Kit::CarSettings settings;
        CarFigures figures;
    };
    static std::map<std::string, Measured> measured;
    auto found = measured.find(id);
    // The settings are plain numbers: a car of the same id on other settings (a test's own
    // catalogue) is measured afresh.
    if (found == measured.end() || std::memcmp(&found->second.settings, &settings, sizeof settings) != 0)
        found = measured.insert_or_assign(id, Measured{settings, Measure(settings, boxes)}).first;
    return found->second.figures;
}

}  // namespace Ravelo::Menu
