#include "scenes/career/LevelLooks.h"

#include <algorithm>
#include <string>

#include "content/Cars.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/city/CityPieces.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Vec2;
using Engine::Vec3;

// Paint at the renderer's height above the ground: it draws crossing lines of paint cleanly.
constexpr float BayPaintY = City::PaintLift;
// The painted number, metres: the share of the bay's length its digits stand, their widest, the
// gap between two and the stroke; the clear space kept inside the bay's side lines.
constexpr float DigitShare = 0.45f, MaxDigitWidth = 1.3f, DigitGap = 0.3f, Stroke = 0.2f, SideClear = 0.25f;
// The marker's diamond and the rim along its edges, metres.
constexpr float DiamondSide = 0.6f, DiamondRim = 0.09f;

Engine::MaterialPtr Make(const char* name, Engine::Color c, Engine::Surface s) {
    auto m = Engine::MakeMaterial(name, c);
    m->surface = s;
    return m;
}

Engine::SceneObject& Part(Engine::Scene& s, Engine::SceneObject& parent, const char* name, Engine::Primitive shape,
                          Vec3 at, Vec3 scale, const Engine::MaterialPtr& m) {
    auto& o = s.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(scale);
    o.Add<Engine::MeshHolder>(shape).isStatic = true;
    o.Add<Engine::MeshRenderer>(m);
    return o;
}

// Segments a to g of a seven-segment digit, lit for each of 0 to 9 (bit 0 is a).
constexpr unsigned char Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

}  // namespace

LevelLooks::LevelLooks(const Menu::CarCatalogue& cars)
    : _paint(Make("bay paint", {0.95f, 0.95f, 0.92f, 1}, Engine::Surface::Paint)),
      _wall(Make("level wall", {0.7f, 0.68f, 0.64f, 1}, Engine::Surface::Kerb)),
      _cone(Make("cone", {1.0f, 0.42f, 0.05f, 1}, Engine::Surface::Plain)),
      _coneBand(Make("cone band", {0.95f, 0.95f, 0.95f, 1}, Engine::Surface::Plain)),
      _marker(Make("bay marker", {0.2f, 0.95f, 0.55f, 1}, Engine::Surface::Plain)),
      _markerRim(Make("bay marker rim", {0.03f, 0.22f, 0.12f, 1}, Engine::Surface::Plain)),
      _cars(cars) {}

void LevelLooks::MarkBay(Engine::Scene& s, Engine::SceneObject& bay) {
    _marker->emissive = true;
    _marker->brightness = 1.4f;
    auto& marker = s.CreateObject(BayMarkerName, &bay);
    // From above a car's roof (3 m) to 40 m, over the tallest building.
    Part(s, marker, "Beam", Engine::Primitive::Cylinder, {0, 21.5f, 0}, {0.18f, 37, 0.18f}, _marker);
    auto& diamond = s.CreateObject("Diamond", &marker);
    diamond.GetTransform().SetLocalPosition({0, 3.4f, 0});
    diamond.GetTransform().SetLocalRotation(Engine::Quat(glm::radians(Vec3{45, 0, 45})));
    Part(s, diamond, "DiamondCore", Engine::Primitive::Box, {}, Vec3(DiamondSide), _marker);
    // A dark rim along its twelve edges, half outside it: its outline holds against bright ground
    // and sky.
    for (int axis = 0; axis < 3; ++axis)
        for (float a : {-1.f, 1.f})
            for (float b : {-1.f, 1.f}) {
                Vec3 at(0), extent(DiamondRim);
                at[(axis + 1) % 3] = a * DiamondSide / 2;
                at[(axis + 2) % 3] = b * DiamondSide / 2;
                // (its ends stop inside the crossing edges' rims: no two faces lie in one plane)
                extent[axis] = DiamondSide + 0.8f * DiamondRim;
                Part(s, diamond, "DiamondRim", Engine::Primitive::Box, at, extent, _markerRim);
            }
}

void LevelLooks::PaintBay(Engine::Scene& s, Engine::SceneObject& bay, Vec2 size, int number, Vec2 facing) {
    const float w = City::LineWidth;
    auto line = [&](Vec2 at, Vec2 extent) {
        Part(s, bay, "BayLine", Engine::Primitive::Plane, {at.x, BayPaintY, at.y}, {extent.x, 1, extent.y}, _paint);
    };
    // Inside the bay's edges: the footprint the car must keep to is the whole of it.
    for (float side : {-1.f, 1.f}) {
        line({side * (size.x - w) / 2, 0}, {w, size.y});
        line({0, side * (size.y - w) / 2}, {size.x - 2 * w, w});
    }
    const std::string digits = std::to_string(number);
    const float count = static_cast<float>(digits.size());
    const float height = DigitShare * size.y;
    // A one is a single stroke, as wide as the stroke: the number is centred on what is painted,
    // and the other digits share the rest of the room between the side lines.
    const float ones = static_cast<float>(std::count(digits.begin(), digits.end(), '1'));
    const float room = size.x - 2 * (w + SideClear) - DigitGap * (count - 1) - ones * Stroke;
    // (a digit's uprights stand half a stroke outside its width)
    const float width = std::min(MaxDigitWidth, room / std::max(1.f, count - ones) - Stroke);
    auto glyphWidth = [&](char d) { return d == '1' ? Stroke : width + Stroke; };
    float left = -DigitGap * (count - 1) / 2;
    for (char d : digits) left -= glyphWidth(d) / 2;
    // The digits' tops point the way the car faces as it parks: facing the other way they turn
    // half round about the bay's centre.
    const float turn = facing.y < 0 ? -1.f : 1.f;
    const float h = height / 2, hw = width / 2, s2 = Stroke / 2;
    // A stroke from corner to corner of its paint, in the digit's frame (x right, z up the bay).
    auto stroke = [&](float x, Vec2 lo, Vec2 hi) { line(turn * (Vec2(x, 0) + (lo + hi) / 2.f), hi - lo); };
    for (char d : digits) {
        const unsigned lit = Segments[d - '0'];
        auto on = [&](int segment) { return (lit & (1u << segment)) != 0; };
        const float x = left + glyphWidth(d) / 2 - (d == '1' ? hw : 0);
        // The bars run the digit's whole width, over the uprights' ends; the middle one reaches
        // into the uprights. Strokes that meet overlap, so no seam shows where they join.
        if (on(0)) stroke(x, {-hw - s2, h - s2}, {hw + s2, h + s2});
        if (on(6)) stroke(x, {-hw, -s2}, {hw, s2});
        if (on(3)) stroke(x, {-hw - s2, -h - s2}, {hw + s2, -h + s2});
        // An upright runs from the digit's top or bottom edge over the middle bar; the upper and
        // lower halves of a side, both lit, are one stroke.
        struct Side { int upper, lower; float at; };
        for (const Side& side : {Side{1, 2, hw}, Side{5, 4, -hw}}) {
            const float top = on(side.upper) ? h + s2 : s2, bottom = on(side.lower) ? -h - s2 : -s2;
            if (on(side.upper) || on(side.lower)) stroke(x, {side.at - s2, bottom}, {side.at + s2, top});
        }
        left += glyphWidth(d) + DigitGap;
    }
}

void LevelLooks::Dress(Engine::Scene& s, Engine::SceneObject& o, const std::string& kind, std::size_t pick) {
    const Vec3 size = o.GetTransform().LocalScale();
    if (kind == "car" && _cars.Count() > 0) {
        const std::size_t i = _cars.Nearest(size, pick);
        // Stands on the ground at the box's foot, stretched to the box: what the player sees is
        // what the car meets. A body near the box in size is stretched least.
        auto& car = _cars.Make(s, o, i, {0, -0.5f, 0}, Engine::Quat(1, 0, 0, 0));
        car.GetTransform().SetLocalScale(Vec3(1) / _cars.Size(i));
        return;
    }
    if (kind == "cone") {
        // A cone is knocked about (CareerLevels gives it a body): its parts move with it.
        const float base = 0.04f, tier = (size.y - base) / 3;
        Part(s, o, "ConeBase", Engine::Primitive::Box, {0, -0.5f + base / 2 / size.y, 0}, {1, base / size.y, 1}, _cone)
            .Get<Engine::MeshHolder>()->isStatic = false;
        const float widths[3] = {0.8f, 0.58f, 0.36f};
        for (int k = 0; k < 3; ++k)
            Part(s, o, "ConeTier", Engine::Primitive::Cylinder, {0, -0.5f + (base + tier * (k + 0.5f)) / size.y, 0},
                 {widths[k], tier / size.y, widths[k]}, k == 1 ? _coneBand : _cone)
                .Get<Engine::MeshHolder>()->isStatic = false;
        return;
    }
    o.Add<Engine::MeshHolder>(Engine::Primitive::Box).isStatic = true;
    o.Add<Engine::MeshRenderer>(_wall);
}

}  // namespace Ravelo::Scenes
