#pragma once
// The play scene's controls beyond the input bridge and its arrow layout: the steering-wheel
// layout, the driving hint of the first level and the pad's rumble, and the marks that let the
// keys and the pad work the menus (which buttons close a window, which the focus skips). Added
// after the scenes are built, so the scene files keep their own shape.
#include "platform/engine/Scene.h"

namespace Ravelo::Scenes {

namespace Objects {
inline constexpr const char* WheelControls = "WheelControls";
inline constexpr const char* SteeringWheel = "SteeringWheel";
inline constexpr const char* WheelGrip = "WheelGrip";
inline constexpr const char* GasPedal = "GasPedal";
inline constexpr const char* BrakePedal = "BrakePedal";
inline constexpr const char* WheelHandbrake = "WheelHandbrake";
inline constexpr const char* DrivingHint = "DrivingHint";
inline constexpr const char* BayArrow = "BayArrow";  // at the screen's edge, towards a bay off the screen
inline constexpr const char* BayArrowRim = "BayArrowRim";  // the copies drawn round it, in a dark green
}  // namespace Objects

// The canvas rects of the wheel layout: the wheel at the bottom left, the pedals and the
// handbrake at the bottom right.
inline constexpr Engine::Rect WheelRect{40, 24, 250, 250};
inline constexpr Engine::Rect HandbrakeRect{820, 30, 130, 110};
inline constexpr Engine::Rect BrakePedalRect{970, 30, 130, 150};
inline constexpr Engine::Rect GasPedalRect{1120, 30, 130, 210};

// The play scene: the wheel layout (shown for "ControlType" 0), the scheme of the bridge for the
// stored layout, the hint and the rumble.
void AddDrivingControls(Engine::Scene& scene);
// Marks the buttons that close their windows (Escape and the pad's B press them).
void MarkWindowCloses(Engine::Scene& scene, std::initializer_list<const char*> names);
void AddGarageMenuKeys(Engine::Scene& scene);

}  // namespace Ravelo::Scenes
