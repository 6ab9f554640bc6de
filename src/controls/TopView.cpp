#include "controls/TopView.h"

#include <algorithm>
#include <cmath>

#include "controls/CarBody.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiRect.h"

namespace Ravelo::Controls {

using Engine::Rect;
using Engine::Vec3;

namespace {

// The car's four corners come first among the points framed.
constexpr std::size_t CarPoints = 4;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void CollectRects(const Engine::SceneObject& o, std::vector<Rect>& out) {
    if (!o.IsShown()) return;
    if (auto* r = o.Get<Engine::UiRect>()) out.push_back(r->rect);
    for (auto* child : o.GetTransform().Children()) CollectRects(child->Owner(), out);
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

Vec3 TopView::Framing(std::span<const Vec3> points, std::size_t keep, float heading, float fieldOfView, float aspect,
                      Rect area, float minHeight, float maxHeight) {
    const Vec3 right = Engine::TurnAboutUp(Engine::Right, heading), up = Engine::TurnAboutUp(Engine::Forward, heading);
    if (points.empty()) return Vec3(0, minHeight, 0);
    std::vector<float> across, along, heights;
    float lowest = points[0].y, highest = points[0].y;
    for (const Vec3& p : points) {
        across.push_back(glm::dot(p, right));
        along.push_back(glm::dot(p, up));
        heights.push_back(p.y);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    const float tanY = std::tan(glm::radians(fieldOfView) / 2), tanX = tanY * aspect;
    const float x0 = area.x / Engine::CanvasWidth * 2 - 1, x1 = (area.x + area.w) / Engine::CanvasWidth * 2 - 1;
    const float y0 = area.y / Engine::CanvasHeight * 2 - 1, y1 = (area.y + area.h) / Engine::CanvasHeight * 2 - 1;
    auto fits = [&](float h, Range& u, Range& v) {
        u = Centres(across, heights, h, tanX, x0, x1);
        v = Centres(along, heights, h, tanY, y0, y1);
        return u.lo <= u.hi && v.lo <= v.hi;
    };
    // Higher sees more, as long as the free area holds the middle of the screen: the lowest
    // height that fits, by halving.
    float low = std::max(lowest + minHeight, highest + 1), high = std::max(low, lowest + maxHeight);
    Range u, v;
    if (!fits(low, u, v)) {
        for (int i = 0; i < 40 && high - low > 0.01f; ++i) {
            const float mid = (low + high) / 2;
            (fits(mid, u, v) ? high : low) = mid;
        }
        low = high;
        fits(low, u, v);
    }
    auto middle = [](const Range& r) { return (r.lo + r.hi) / 2; };
    float cu = middle(u), cv = middle(v);
    // Not all of them fit even from the highest: the first `keep` stay in view, as near the
    // middle of all as they allow.
    if (keep > 0 && keep < points.size() && (u.lo > u.hi || v.lo > v.hi)) {
        const std::span<const float> a(across.data(), keep), b(along.data(), keep), hs(heights.data(), keep);
        const Range ku = Centres(a, hs, low, tanX, x0, x1), kv = Centres(b, hs, low, tanY, y0, y1);
        if (ku.lo <= ku.hi) cu = std::clamp(cu, ku.lo, ku.hi);
        if (kv.lo <= kv.hi) cv = std::clamp(cv, kv.lo, kv.hi);
    }
    return right * cu + up * cv + Vec3(0, low, 0);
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

void TopView::OnFrame() { Aim(false); }

bool TopView::FindCar() {
    if (!_camera) _camera = Owner().Get<Engine::Camera>();
    // The car is made by the spawner's start; it is found on a later frame.
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    return _car && _camera;
}

void TopView::Aim(bool atOnce) {
    if (!FindCar()) return;
    const auto& body = _car->GetTransform();
    if (!_headingSet) {
        _heading = body.EulerAngles().y;
        _headingSet = true;
    }
    // The car's box from above and the bay's corners, each with a border round it.
    std::vector<Vec3> points;
    const CarBody box = BodyOf(*_car);
    const float top = box.centre.y + box.size.y / 2;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            points.push_back(body.TransformPoint(
                {box.centre.x + sx * (box.size.x / 2 + _border), top, box.centre.z + sz * (box.size.z / 2 + _border)}));
    if (const Kit::ParkingLevel* level = ShownLevel()) {
        const auto& bay = level->bay->GetTransform();
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                const Vec3 local{sx * (level->baySize.x / 2 + _border), 0, sz * (level->baySize.y / 2 + _border)};
                points.push_back(bay.Position() + bay.Rotation() * local);
            }
    }
    Rect area = CurrentFreeArea();
    area = {area.x + _margin, area.y + _margin, std::max(1.f, area.w - 2 * _margin), std::max(1.f, area.h - 2 * _margin)};
    const Engine::Vec2 screen = Engine::Input::ScreenSize();
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : Engine::CanvasWidth / Engine::CanvasHeight;
    const Vec3 goal = Framing(points, CarPoints, _heading, _camera->fieldOfView, aspect, area, _minHeight, _maxHeight);
    auto& t = GetTransform();
    t.SetRotation(Engine::FromEuler({90, _heading, 0}));
    t.SetPosition(atOnce ? goal : t.Position() + (goal - t.Position()) * Engine::Clamp01(_follow * Engine::Time::Delta()));
}

}  // namespace Ravelo::Controls
