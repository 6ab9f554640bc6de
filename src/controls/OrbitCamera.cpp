/*
 * Each frame the first touch's movement becomes input for the rig's two axes, or both inputs go to
 * zero when nothing is held or that touch lies on the UI. The rig is looked up at creation, and
 * every later step returns early without it. ValuesEdited works apart from the frames and writes
 * the axis values directly.
 */
#include "controls/OrbitCamera.h"

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace Ravelo::Controls {

void OrbitCamera::OnCreated() { _freeLookCamera = Owner().Get<Rig::FreeLookRig>(); }

// The rig must not read the mouse by itself: the drag below is its only input.
void OrbitCamera::OnStarted() {
    if (!_freeLookCamera) return;
    _freeLookCamera->xAxis.inputAxisName.clear();
    _freeLookCamera->yAxis.inputAxisName.clear();
}

void OrbitCamera::OnFrame() {
    if (!_freeLookCamera) return;
    if (Engine::Input::ButtonHeld() && !IsPointerOverUi()) {
        ApplyTouchInput();
    } else {
        // Without this the axes would keep the last drag's input after the finger lifts.
        _freeLookCamera->xAxis.inputValue = 0;
        _freeLookCamera->yAxis.inputValue = 0;
    }
}

// An axis that reads zero this frame keeps its last input value.
void OrbitCamera::ApplyTouchInput() {
    const auto& touches = Engine::Input::Touches();
    if (touches.empty()) return;
    Engine::Vec2 d = touches.front().delta;
    // With the default divider, 25 pixels sideways give 25 / 50 = 0.5 of input.
    if (Engine::Input::Axis(std::string(XAxisName)) != 0) _freeLookCamera->xAxis.inputValue = d.x / _xMobileSpeedDivider;
    if (Engine::Input::Axis(std::string(YAxisName)) != 0) _freeLookCamera->yAxis.inputValue = d.y / _yMobileSpeedDivider;
}

bool OrbitCamera::IsPointerOverUi() const {
    const auto& touches = Engine::Input::Touches();
    // An empty touch list counts as not over the UI; ApplyTouchInput then returns without changing
    // the axes.
    return !touches.empty() && Engine::Ui::IsPointerOverUi(touches.front().id);
}

void OrbitCamera::ValuesEdited() {
    if (!_validate || !_freeLookCamera) return;
    _freeLookCamera->xAxis.value = _xPosition;
    _freeLookCamera->yAxis.value = _yPosition;
    Engine::Vec3 from = GetTransform().Position();
    Engine::Vec3 to = _freeLookCamera->lookAt ? _freeLookCamera->lookAt->Position() : from;
    _freeLookCamera->ForceCameraPosition({_xPosition, _yPosition, 0}, Engine::LookRotation(to - from));
}

}  // namespace Ravelo::Controls
