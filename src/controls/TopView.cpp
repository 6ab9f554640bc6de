#include "controls/TopView.h"

#include <algorithm>
#include <cmath>

#include "controls/CarBody.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/SightLine.h"

namespace Ravelo::Controls {

using Engine::Rect;
using Engine::Vec3;

namespace {

// The car's four corners come first among the points framed.
constexpr std::size_t CarPoints = 4;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A rectangle inside its parent's adds nothing to what the HUD covers, and the search for the
// free area grows steeply with every rectangle: a panel's labels and bars are left out.
void CollectRects(const Engine::SceneObject& o, std::vector<Rect>& out, const Rect* within = nullptr) {
    if (!o.IsShown()) return;
    const Rect* mine = within;
    if (auto* r = o.Get<Engine::UiRect>(); r && !(within && Inside(r->rect, *within))) {
        out.push_back(r->rect);
        mine = &r->rect;
    }
    for (auto* child : o.GetTransform().Children()) CollectRects(child->Owner(), out, mine);
}

// The range of the camera's place along one screen axis that keeps every point between the
// edges n0 and n1 (-1..1) of that axis, for a camera at height h; empty when lo > hi.
struct Range {
    float lo, hi;
};
Range Centres(std::span<const float> along, std::span<const float> heights, float h, float halfTan, float n0, float n1) {
    Range r{-1e30f, 1e30f};
    for (std::size_t i = 0; i < along.size(); ++i) {
        const float reach = (h - heights[i]) * halfTan;
        r.lo = std::max(r.lo, along[i] - n1 * reach);
        r.hi = std::min(r.hi, along[i] - n0 * reach);
    }
    return r;
}

}  // namespace

Rect TopView::FreeArea(std::span<const Rect> hudRects) {
    constexpr float W = Engine::CanvasWidth, H = Engine::CanvasHeight;
    std::vector<Rect> hud;
    for (const Rect& r : hudRects)
        if (r.w > 0 && r.h > 0 && r.w * r.h < W * H / 4) hud.push_back(r);
    // A largest empty rectangle has each edge on the canvas's edge or on an edge of a HUD rectangle.
    std::vector<float> lefts{0}, rights{W}, bottoms{0}, tops{H};
    for (const Rect& r : hud) {
        lefts.push_back(std::clamp(r.x + r.w, 0.f, W));
        rights.push_back(std::clamp(r.x, 0.f, W));
        bottoms.push_back(std::clamp(r.y + r.h, 0.f, H));
        tops.push_back(std::clamp(r.y, 0.f, H));
    }
    for (auto* v : {&lefts, &rights, &bottoms, &tops}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    Rect best{0, 0, 0, 0};
    for (float b : bottoms)
        for (float t : tops) {
            if (t <= b) continue;
            for (float l : lefts)
                for (float r : rights) {
                    if (r <= l || (r - l) * (t - b) <= best.w * best.h) continue;
                    const Rect c{l, b, r - l, t - b};
                    if (std::none_of(hud.begin(), hud.end(), [&](const Rect& o) { return Overlap(c, o); })) best = c;
                }
        }
    return best;
}

namespace {

// The points seen from above along the screen's axes, with the edges of the area as -1..1.
struct Seen {
    std::vector<float> across, along, heights;
    float lowest = 0, highest = 0;
    Vec3 right{1, 0, 0}, up{0, 0, 1};
    float tanX = 1, tanY = 1, x0 = -1, x1 = 1, y0 = -1, y1 = 1;

    Seen(std::span<const Vec3> points, float heading, float fieldOfView, float aspect, Rect area)
        : right(Engine::TurnAboutUp(Engine::Right, heading)), up(Engine::TurnAboutUp(Engine::Forward, heading)) {
        lowest = highest = points.empty() ? 0 : points[0].y;
        for (const Vec3& p : points) {
            across.push_back(glm::dot(p, right));
            along.push_back(glm::dot(p, up));
            heights.push_back(p.y);
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        tanY = std::tan(glm::radians(fieldOfView) / 2);
        tanX = tanY * aspect;
        x0 = area.x / Engine::CanvasWidth * 2 - 1;
        x1 = (area.x + area.w) / Engine::CanvasWidth * 2 - 1;
        y0 = area.y / Engine::CanvasHeight * 2 - 1;
        y1 = (area.y + area.h) / Engine::CanvasHeight * 2 - 1;
    }
    bool Fits(float h, Range& u, Range& v) const {
        u = Centres(across, heights, h, tanX, x0, x1);
        v = Centres(along, heights, h, tanY, y0, y1);
        return u.lo <= u.hi && v.lo <= v.hi;
    }
    // The eye at height h: the middle of where every point fits, or where the first `keep` do.
    Vec3 At(float h, std::size_t keep) const {
        Range u, v;
        Fits(h, u, v);
        auto middle = [](const Range& r) { return (r.lo + r.hi) / 2; };
        float cu = middle(u), cv = middle(v);
        if (keep > 0 && keep < across.size() && (u.lo > u.hi || v.lo > v.hi)) {
            const std::span<const float> a(across.data(), keep), b(along.data(), keep), hs(heights.data(), keep);
            const Range ku = Centres(a, hs, h, tanX, x0, x1), kv = Centres(b, hs, h, tanY, y0, y1);
            if (ku.lo <= ku.hi) cu = std::clamp(cu, ku.lo, ku.hi);
            if (kv.lo <= kv.hi) cv = std::clamp(cv, kv.lo, kv.hi);
        }
        return right * cu + up * cv + Vec3(0, h, 0);
    }
};

}  // namespace

Vec3 TopView::Framing(std::span<const Vec3> points, std::size_t keep, float heading, float fieldOfView, float aspect,
                      Rect area, float minHeight, float maxHeight) {
    if (points.empty()) return Vec3(0, minHeight, 0);
    const Seen seen(points, heading, fieldOfView, aspect, area);
    // Higher sees more, as long as the free area holds the middle of the screen: the lowest
    // height that fits, by halving.
    float low = std::max(seen.lowest + minHeight, seen.highest + 1), high = std::max(low, seen.lowest + maxHeight);
    Range u, v;
    if (!seen.Fits(low, u, v)) {
        for (int i = 0; i < 40 && high - low > 0.01f; ++i) {
            const float mid = (low + high) / 2;
            (seen.Fits(mid, u, v) ? high : low) = mid;
        }
        low = high;
    }
    // Not all of them fit even from the highest: the first `keep` stay in view, as near the
    // middle of all as they allow.
    return seen.At(low, keep);
}

Vec3 TopView::FramingAt(std::span<const Vec3> points, std::size_t keep, float heading, float fieldOfView,
                        float aspect, Rect area, float height) {
    if (points.empty()) return Vec3(0, height, 0);
    return Seen(points, heading, fieldOfView, aspect, area).At(height, keep);
}

Rect TopView::CurrentFreeArea() const {
    std::vector<Rect> rects;
    for (const auto& o : hud)
        if (o) CollectRects(*o, rects);
    const bool same = rects.size() == _lastRects.size() &&
                      std::equal(rects.begin(), rects.end(), _lastRects.begin(), [](const Rect& a, const Rect& b) {
                          return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                      });
    if (!same) {
        _lastRects = rects;
        _lastArea = FreeArea(rects);
    }
    return _lastArea;
}

// Shown again after another view, it is in place before the frame is drawn.
void TopView::OnEnabled() {
    Aim(true);
    ShowMarker(false);
}

void TopView::OnDisabled() { ShowMarker(true); }

void TopView::ShowMarker(bool shown) {
    if (shown) {
        if (_hiddenMarker) _hiddenMarker->Show();
        _hiddenMarker = nullptr;
        return;
    }
    Kit::ParkingLevel* level = ShownLevel();
    if (bayMarker.empty() || !level) return;
    for (auto* child : level->bay->GetTransform().Children())
        if (child->Owner().Name() == bayMarker && child->Owner().IsSelfShown()) {
            _hiddenMarker = &child->Owner();
            child->Owner().Hide();
        }
}

Kit::ParkingLevel* TopView::ShownLevel() const {
    // The career shows its level after the scene has started; free drive has none.
    auto* level = GetScene().FindFirst<Kit::ParkingLevel>();
    return level && level->bay ? level : nullptr;
}

void TopView::OnFrame() {
    ZoomKeys();
    Aim(false);
}

bool TopView::FindCar() {
    if (!_camera) _camera = Owner().Get<Engine::Camera>();
    // The car is made by the spawner's start; it is found on a later frame.
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    return _car && _camera;
}

std::vector<Vec3> TopView::FramedPoints(Vec3 carAt, Engine::Quat carTurn) const {
    // The car's box from above and the bay's corners, each with a border round it.
    std::vector<Vec3> points;
    const CarBody box = BodyOf(*_car);
    const float top = box.centre.y + box.size.y / 2;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            points.push_back(carAt + carTurn * Vec3(box.centre.x + sx * (box.size.x / 2 + _border), top,
                                                    box.centre.z + sz * (box.size.z / 2 + _border)));
    if (const Kit::ParkingLevel* level = ShownLevel()) {
        const auto& bay = level->bay->GetTransform();
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                const Vec3 local{sx * (level->baySize.x / 2 + _border), 0, sz * (level->baySize.y / 2 + _border)};
                points.push_back(bay.Position() + bay.Rotation() * local);
            }
    }
    return points;
}

void TopView::Zoom(float notches) {
    if (_levelHeight <= 0 || notches == 0) return;
    const float h = std::clamp(Height() * std::pow(1 - _zoomStep, notches), _minHeight, _maxHeight);
    _zoom = h / _levelHeight;
}

void TopView::ZoomKeys() {
    float notches = Engine::Input::Scroll().y;
    // + on the keypad, or the main row's =/+ key.
    if (Engine::Input::KeyPressed(Engine::Key::Plus) || Engine::Input::KeyPressed(Engine::Key::Equals)) notches += 1;
    if (Engine::Input::KeyPressed(Engine::Key::Minus)) notches -= 1;
    Zoom(notches);
}

void TopView::Aim(bool atOnce) {
    if (!FindCar()) return;
    const auto& body = _car->GetTransform();
    if (!_headingSet) {
        _heading = body.EulerAngles().y;
        _headingSet = true;
    }
    const std::vector<Vec3> points = FramedPoints(body.Position(), body.Rotation());
    Rect area = CurrentFreeArea();
    area = {area.x + _margin, area.y + _margin, std::max(1.f, area.w - 2 * _margin), std::max(1.f, area.h - 2 * _margin)};
    const Engine::Vec2 screen = Engine::Input::ScreenSize();
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : Engine::CanvasWidth / Engine::CanvasHeight;
    // The level's height, once per level: the car where it starts (or where the view first sees
    // it) and the bay.
    Kit::ParkingLevel* level = ShownLevel();
    if (_levelHeight <= 0 || level != _heightLevel.Get()) {
        // A level's spawn point is its first child (as the level set-up reads it): the car there
        // and the bay, whenever the view is first shown.
        const auto& levelObject = level ? level->GetTransform() : body;
        const bool spawn = level && levelObject.ChildCount() > 0;
        const Engine::Transform& start = spawn ? levelObject.Child(0) : body;
        const float heading = spawn ? start.EulerAngles().y : _heading;
        _levelHeight = Framing(FramedPoints(start.Position(), start.Rotation()), CarPoints, heading,
                               _camera->fieldOfView, aspect, area, _minHeight, _maxHeight)
                           .y;
        _heightLevel = level;
    }
    Vec3 goal = FramingAt(points, CarPoints, _heading, _camera->fieldOfView, aspect, area, Height());
    // Nothing between the eye and the car: under a deck the eye comes down below it.
    const Vec3 carTop = body.TransformPoint({0, BodyOf(*_car).centre.y + BodyOf(*_car).size.y / 2, 0});
    const Vec3 over{carTop.x, goal.y, carTop.z};
    const Vec3 clear = Kit::InSight(GetScene(), carTop, over, ClearRadius, LeastHeight);
    goal.y = clear.y;
    auto& t = GetTransform();
    t.SetRotation(Engine::FromEuler({90, _heading, 0}));
    Vec3 at = atOnce ? goal : t.Position() + (goal - t.Position()) * Engine::Clamp01(_follow * Engine::Time::Delta());
    // The height is the level's, never eased: only the place pans.
    at.y = goal.y;
    t.SetPosition(at);
}

}  // namespace Ravelo::Controls
