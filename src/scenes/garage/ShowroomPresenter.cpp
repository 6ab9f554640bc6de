/*
 * Moves the chosen car, its front wheels and the three views' distances, frame by frame. The start
 * records the distances the scene set, and each frame that finds a car multiplies those records by
 * a smoothed factor, so the scaling never builds on itself. A change of the selection's index
 * restarts the roll. Without a selection or a car at its index, the frame ends early and the views
 * stay as they were.
 */
#include "scenes/garage/ShowroomPresenter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "scenes/play/CarLooks.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Scenes {

namespace {
// How fast the framing follows a change of car (per second, exponential).
constexpr float FramingRate = 5;
}  // namespace

// With a reference of 4.4, a 5.5 m car gives 1.25, while 3.3 m gives 0.75 and is held at 0.85. The
// floor of 0.5 keeps a zero reference from dividing.
float ShowroomPresenter::Framing(float length, float reference) {
    return std::clamp(length / std::max(reference, 0.5f), 0.85f, 1.3f);
}

float ShowroomPresenter::RollOffset(float t) {
    const float u = std::clamp(t / RollSeconds, 0.f, 1.f);
    // Cubic ease-out: 6 m at the start, 0.75 m at half time, 0 from the end on.
    return RollDistance * (1 - u) * (1 - u) * (1 - u);
}

float ShowroomPresenter::SteerFor(float rate) { return std::clamp(rate / SteerViewRate, -1.f, 1.f) * ShowSteer; }

void ShowroomPresenter::OnStarted() {
    if (auto* o = orbit.Get()) _orbitRadius = o->radius;
    if (auto* s = side.Get()) _sideRadius = s->_radius;
    if (auto* d = detail.Get()) _detailDistance = d->_distance;
    // Taking the stored index as already shown keeps the first car from rolling in.
    if (auto* sel = selection.Get()) _shown = sel->GetCarIndex();
    if (_shown >= 0 && static_cast<std::size_t>(_shown) < lengths.size())
        _framing = Framing(lengths[static_cast<std::size_t>(_shown)], referenceLength);
}

void ShowroomPresenter::OnFrame() {
    auto* sel = selection.Get();
    if (!sel) return;
    const int index = sel->GetCarIndex();
    if (index != _shown) {
        _shown = index;
        _rollTime = 0;
    }
    // A negative index turns into a huge one here and fails the bounds check.
    const auto at = static_cast<std::size_t>(index);
    if (at >= sel->Cars.size() || !sel->Cars[at]) return;

    // A key, a click or a touch puts the rolling car in its place at once.
    const auto& touches = Engine::Input::Touches();
    if (Engine::Input::AnyKeyPressed() || Engine::Input::ButtonWentDown() ||
        std::any_of(touches.begin(), touches.end(), [](const Engine::Touch& t) { return t.began; }))
        _rollTime = RollSeconds;
    const float dt = static_cast<float>(Engine::Time::Delta());
    _rollTime = std::min(RollSeconds, _rollTime + dt);
    Engine::Transform& car = sel->Cars[at]->GetTransform();
    car.SetLocalPosition({0, 0, -RollOffset(_rollTime)});

    SteerWithTheView(*sel->Cars[at], dt);

    if (at < lengths.size()) {
        const float target = Framing(lengths[at], referenceLength);
        // The exponential makes the easing independent of frame rate; at 60 frames a second it
        // closes about 8% of the gap each frame.
        _framing += (target - _framing) * (1 - std::exp(-FramingRate * dt));
    }
    if (auto* o = orbit.Get()) o->radius = _orbitRadius * _framing;
    if (auto* s = side.Get()) s->_radius = _sideRadius * _framing;
    if (auto* d = detail.Get()) d->_distance = _detailDistance * _framing;
}

void ShowroomPresenter::SteerWithTheView(Menu::CarLoad& car, float dt) {
    const Engine::Transform* view = nullptr;
    if (auto* o = orbit.Get(); o && o->Owner().IsShown()) view = &o->GetTransform();
    else if (auto* sd = side.Get(); sd && sd->Owner().IsShown()) view = &sd->GetTransform();
    else if (auto* d = detail.Get(); d && d->Owner().IsShown()) view = &d->GetTransform();
    float rate = 0;
    if (view) {
        const Engine::Vec3 at = view->Position();
        // Headings jump from 180 to -180, so the remainder below takes the short way: 179 to -179
        // counts as 2 degrees.
        const float heading = glm::degrees(std::atan2(at.x, at.z));
        // A view just switched to has not turned: its heading is only read.
        if (view == _view && dt > 0) rate = std::remainder(heading - _viewHeading, 360.f) / dt;
        _viewHeading = heading;
    }
    _view = view;
    const float target = SteerFor(rate);
    const float step = WheelTurnRate * dt;
    // At 80 degrees a second, full lock takes about 0.28 s; with no view shown the target is 0 and
    // the wheels straighten.
    _steer += std::clamp(target - _steer, -step, step);
    if (auto* looks = car.Owner().Get<CarLooks>()) looks->standSteer = _steer;
}

}  // namespace Ravelo::Scenes
