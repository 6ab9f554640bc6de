/*
 * Moves a camera round a target from two axis values. Each frame the inputs shift the axes, Settle
 * brings them back into range and PlaceCamera derives the pose from them. ForceCameraPosition runs
 * the other way, from a position to axis values, and holds off PlaceCamera until an axis has
 * input.
 */
#include "platform/rig/FreeLookRig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Rig {

namespace {
constexpr float RadToDeg = 180.f / 3.14159265358979f;

void Settle(OrbitAxis& a) {
    if (a.wrap) {
        float span = a.maxValue - a.minValue;
        // Scales the range to a full turn, wraps there and scales back. An empty range would
        // divide by zero, so its value is left alone.
        if (span > 0) a.value = a.minValue + Engine::WrapDegrees((a.value - a.minValue) * 360.f / span) * span / 360.f;
    } else {
        a.value = std::clamp(a.value, a.minValue, a.maxValue);
    }
}
}  // namespace

void FreeLookRig::OnCreated() {
    if (!camera) camera = Owner().GetInTree<Engine::Camera>();
}

bool FreeLookRig::Move(OrbitAxis& axis, float seconds) {
    if (!axis.inputAxisName.empty()) axis.inputValue = Engine::Input::Axis(axis.inputAxisName);
    if (axis.inputValue == 0) return false;
    axis.value += axis.inputValue * axis.speed * seconds;
    Settle(axis);
    return true;
}

void FreeLookRig::OnFrame() {
    const float dt = Engine::Time::Delta();
    const bool movedX = Move(xAxis, dt);
    const bool movedY = Move(yAxis, dt);
    // Both axes have had their Move by now; calling it inside the || would skip the second
    // whenever the first moved.
    if (movedX || movedY) _holdForced = false;
    if (!_holdForced) PlaceCamera();
}

Engine::Vec3 FreeLookRig::OrbitPosition() const {
    Engine::Vec3 centre = lookAt ? lookAt->Position() : GetTransform().Position();
    float height = lowHeight + (highHeight - lowHeight) * Engine::Clamp01(yAxis.value);
    return centre + Engine::TurnAboutUp({0, height, -radius}, xAxis.value);
}

void FreeLookRig::PlaceCamera() {
    if (!camera) return;
    Engine::Transform& t = camera->GetTransform();
    t.SetPosition(OrbitPosition());
    t.LookAt(lookAt ? lookAt->Position() : GetTransform().Position());
}

void FreeLookRig::ForceCameraPosition(Engine::Vec3 position, Engine::Quat rotation) {
    if (camera) {
        camera->GetTransform().SetPosition(position);
        camera->GetTransform().SetRotation(rotation);
    }
    Engine::Vec3 centre = lookAt ? lookAt->Position() : GetTransform().Position();
    Engine::Vec3 d = position - centre;
    // Straight above or below the target there is no heading, so the old one stays.
    if (d.x != 0 || d.z != 0) {
        // The heading that puts the default offset (0, h, -r) onto d.
        xAxis.value = std::atan2(-d.x, -d.z) * RadToDeg;
        Settle(xAxis);
    }
    // Undoes the height blend of OrbitPosition: with the default heights, 2.25 above the target
    // gives 1.75 / 3.5 = 0.5. Equal heights would divide by zero.
    if (highHeight != lowHeight) {
        yAxis.value = (d.y - lowHeight) / (highHeight - lowHeight);
        Settle(yAxis);
    }
    // Without this the next OnFrame would put the camera back on the orbit.
    _holdForced = true;
}

}  // namespace Rig
