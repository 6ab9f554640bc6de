#pragma once
// The play scene's controls beyond the input bridge and its arrow layout: the steering-wheel
// layout, the driving hint of the first level, the arrow towards a bay off the screen and the
// pad's rumble (BuildWheelControls and BuildDrivingHelp, CityBuilders.h).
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

}  // namespace Ravelo::Scenes
