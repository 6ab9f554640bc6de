#include "controls/GuideLines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/CarBody.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Physics.h"
#include "platform/kit/SettingsScreen.h"
#include "platform/kit/SightLine.h"

namespace Ravelo::Controls {

namespace {
// Drawn this high over the ground under the car, so the asphalt does not cover them.
constexpr float OverGround = 0.03f;
constexpr int StepsPerMetre = 50;
constexpr float ProbeRadius = 0.05f;
}  // namespace

GuideLines::Geometry GuideLines::GeometryOf(const Kit::VehicleController& car) {
    const CarBody box = BodyOf(car);
    Geometry g;
    g.wheelBase = car.settings.wheelBase;
    g.rearAxle = box.centre.z - car.settings.wheelBase / 2;
    g.halfWidth = box.size.x / 2;
    g.overhang = std::max(0.f, g.rearAxle - (box.centre.z - box.size.z / 2));
    return g;
}

GuideLines::Axle GuideLines::AxleAfter(const Geometry& g, float wheelAngle, float travel) {
    // The rear axle moves along the car's axis; the heading turns by tan(angle) / wheel base per
    // metre, the other way round when backing.
    const float turnPerMetre = std::tan(glm::radians(std::clamp(wheelAngle, -80.f, 80.f))) / g.wheelBase;
    const int steps = std::max(1, static_cast<int>(std::abs(travel) * StepsPerMetre));
    const float ds = travel / static_cast<float>(steps);
    Axle a{0, g.rearAxle, 0};  // heading in radians, 0 along +z, positive to the right
    for (int i = 0; i < steps; ++i) {
        const float mid = a.heading - turnPerMetre * ds / 2;
        a.x -= std::sin(mid) * ds;
        a.z -= std::cos(mid) * ds;
        a.heading -= turnPerMetre * ds;
    }
    return a;
}

Engine::Vec3 GuideLines::Corner(const Geometry& g, const Axle& a, float side) {
    // The corner: half a width to the side, the overhang behind the axle.
    const Engine::Vec3 forward{std::sin(a.heading), 0, std::cos(a.heading)},
        right{std::cos(a.heading), 0, -std::sin(a.heading)};
    return Engine::Vec3(a.x, 0, a.z) + right * (side * g.halfWidth) - forward * g.overhang;
}

Engine::Vec3 GuideLines::CornerAfter(const Geometry& g, float wheelAngle, float side, float travel) {
    return Corner(g, AxleAfter(g, wheelAngle, travel), side);
}

void GuideLines::OnStarted() {
    const Engine::MaterialPtr colours[] = {Engine::MakeMaterial("guide near", {0.95f, 0.2f, 0.15f, 1}),
                                           Engine::MakeMaterial("guide middle", {1.0f, 0.75f, 0.1f, 1}),
                                           Engine::MakeMaterial("guide far", {0.3f, 0.9f, 0.35f, 1})};
    for (const auto& m : colours) m->emissive = true;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < segments; ++i) {
            auto& piece = GetScene().CreateObject("GuideLine", &Owner());
            piece.Add<Engine::MeshHolder>(Engine::Primitive::Box);
            piece.Add<Engine::MeshRenderer>(colours[std::min(2, i * 3 / std::max(1, segments))]);
            _pieces.push_back(&piece);
        }
    Show(false);
}

void GuideLines::Show(bool on) {
    if (on == _showing) return;
    _showing = on;
    for (auto& p : _pieces)
        if (p) p->SetShown(on);
}

void GuideLines::OnFrame() {
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    auto* car = _car.Get();
    const bool on = car && car->canControl && car->Gear() < 0 &&
                    Kit::SettingsScreen::AidOn(Kit::SettingsScreen::Aid::GuideLines);
    Show(on);
    if (!on) return;
    const Geometry g = GeometryOf(*car);
    const auto& body = car->GetTransform();
    const CarBody box = BodyOf(*car);
    // On the ground under the car, whatever its suspension does: a short probe down from the
    // body's middle finds it.
    const Engine::Vec3 middle = body.TransformPoint(box.centre);
    const float below = Kit::SweepDistance(GetScene(), middle, {0, -1, 0}, box.size.y + 2, ProbeRadius,
                                           car->Owner().Get<Engine::Body>());
    const float groundY = middle.y - below - ProbeRadius + OverGround;
    const float angle = car->WheelAngle();
    const float step = length / static_cast<float>(segments);
    // Both lines follow the same axle; its places are worked out again only when the steering,
    // the car or the lines' make-up changed.
    if (!(g == _axlesFor) || std::memcmp(&angle, &_axlesAngle, sizeof angle) != 0 || step != _axlesStep ||
        _axles.size() != static_cast<std::size_t>(std::max(0, segments))) {
        _axles.clear();
        for (int i = 0; i < segments; ++i)
            _axles.emplace_back(AxleAfter(g, angle, step * static_cast<float>(i)),
                                AxleAfter(g, angle, step * (static_cast<float>(i) + 0.8f)));
        _axlesFor = g;
        _axlesAngle = angle;
        _axlesStep = step;
    }
    std::size_t k = 0;
    for (float side : {-1.f, 1.f})
        for (int i = 0; i < segments; ++i, ++k) {
            auto* piece = _pieces[k].Get();
            if (!piece) continue;
            const auto& [axleA, axleB] = _axles[static_cast<std::size_t>(i)];
            const Engine::Vec3 a = Corner(g, axleA, side);
            const Engine::Vec3 b = Corner(g, axleB, side);
            Engine::Vec3 wa = body.TransformPoint({a.x, 0, a.z}), wb = body.TransformPoint({b.x, 0, b.z});
            wa.y = wb.y = groundY;
            auto& t = piece->GetTransform();
            const Engine::Vec3 d = wb - wa;
            t.SetPosition((wa + wb) * 0.5f);
            t.SetRotation(Engine::FromEuler({0, glm::degrees(std::atan2(d.x, d.z)), 0}));
            t.SetLocalScale({lineWidth, 0.01f, std::max(0.01f, glm::length(d))});
        }
}

}  // namespace Ravelo::Controls
