/*
 * Each frame first settles which finger owns the wheel, then turns the wheel by that finger's
 * change of angle or springs it back, moves the grip and last hands the steer to the bridge.
 * _degrees holds the turn that all these steps share. Angles are added up as differences, so
 * grabbing the wheel anywhere doesn't make it jump. Disabling the component drops the finger and
 * centres everything at once.
 */
#include "controls/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace Ravelo::Controls {

namespace {
constexpr float Pi = 3.14159265358979f;
}

float SteeringWheel::SteerOf(float degrees, float fullTurn) {
    // Written this way round, the test also turns away a NaN.
    if (!(fullTurn > 0)) return 0;
    return std::clamp(degrees / fullTurn, -1.f, 1.f);
}

float SteeringWheel::SpringBack(float degrees, float degreesPerSecond, float dt) {
    const float step = degreesPerSecond * dt;
    // At 540 degrees per second a frame of 1/60 second takes off 9 degrees, so a full 90 needs
    // about ten; the limit at 0 stops it from swinging past the centre.
    return degrees > 0 ? std::max(0.f, degrees - step) : std::min(0.f, degrees + step);
}

bool SteeringWheel::AngleAt(Engine::Vec2 p, float& degrees) const {
    const auto* rect = Owner().Get<Engine::UiRect>();
    if (!rect) return false;
    const Engine::Vec2 c = rect->rect.Center();
    const float radius = std::min(rect->rect.w, rect->rect.h) / 2;
    const Engine::Vec2 d = p - c;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    if (distance < deadCentre * radius) return false;
    // Clockwise from the top; the canvas's y grows upwards.
    degrees = std::atan2(d.x, d.y) * 180 / Pi;
    return true;
}

void SteeringWheel::OnFrame() {
    const auto* rect = Owner().Get<Engine::UiRect>();
    const auto& touches = Engine::Input::Touches();
    const Engine::Touch* mine = nullptr;
    for (const auto& t : touches)
        if (t.id == _finger) mine = &t;
    // The owning finger is missing from the touch list, so it has lifted or there was none.
    if (!mine) {
        _finger = -1;
        _angleKnown = false;
        // A finger that goes down on the wheel takes it; one that starts elsewhere does nothing.
        for (const auto& t : touches) {
            if (!t.began || !rect) continue;
            const Engine::Vec2 p = Engine::Ui::ToCanvas(t.position);
            const Engine::Vec2 d = p - rect->rect.Center();
            const float radius = std::min(rect->rect.w, rect->rect.h) / 2;
            // Compares squares to test the inscribed circle; the rect's corners don't count as the
            // wheel.
            if (d.x * d.x + d.y * d.y > radius * radius) continue;
            _finger = t.id;
            mine = &t;
            break;
        }
    }
    if (mine) {
        float angle = 0;
        if (AngleAt(Engine::Ui::ToCanvas(mine->position), angle)) {
            if (_angleKnown) {
                float turn = angle - _lastAngle;
                // The angle jumps at the bottom of the wheel: from 179 to -179 the difference is
                // -358, which becomes a turn of 2.
                if (turn > 180) turn -= 360;
                if (turn < -180) turn += 360;
                _degrees = std::clamp(_degrees + turn, -fullTurnDegrees, fullTurnDegrees);
            }
            // Kept up to date even at the stop, so turning back takes effect straight away.
            _lastAngle = angle;
            _angleKnown = true;
        } else {
            // Forgets the angle, so a finger crossing the dead centre starts afresh on the far
            // side instead of adding a sudden half turn.
            _angleKnown = false;
        }
    } else {
        _degrees = SpringBack(_degrees, returnDegreesPerSecond, Engine::Time::RealDelta());
    }
    ShowGrip();
    auto* b = bridge.Get();
    if (!b) return;
    if (_degrees != 0 || mine) {
        b->SteerTo(Steer());
        // A held wheel at 0 has just handed over 0, so letting go there needs no further call.
        _handedRest = _degrees == 0;
    } else if (!_handedRest) {
        b->SteerTo(0);
        _handedRest = true;
    }
}

void SteeringWheel::OnDisabled() {
    _finger = -1;
    _angleKnown = false;
    _degrees = 0;
    ShowGrip();
    // No more frames will spring the wheel back, so the bridge must get its zero here or it would
    // be left with the last steer.
    if (auto* b = bridge.Get(); b && !_handedRest) b->SteerTo(0);
    _handedRest = true;
}

void SteeringWheel::ShowGrip() {
    auto* g = grip.Get();
    const auto* rect = Owner().Get<Engine::UiRect>();
    if (!g || !rect) return;
    const Engine::Vec2 c = rect->rect.Center();
    // Half the grip's longer side is taken off so that it stays inside the wheel's edge.
    const float rim = std::min(rect->rect.w, rect->rect.h) / 2 - std::max(g->rect.w, g->rect.h) / 2;
    const float a = _degrees * Pi / 180;
    // Clockwise from the top, sine gives x and cosine y: at 90 degrees the grip sits at the right.
    g->rect.x = c.x + rim * std::sin(a) - g->rect.w / 2;
    g->rect.y = c.y + rim * std::cos(a) - g->rect.h / 2;
}

}  // namespace Ravelo::Controls
