#pragma once
// The planner's view of the shown career level of a live scene: the car where it stands, its
// shape and steering, the level's bay, and every fixed box the car could meet round the level
// (the level's obstacles and the city's colliders: walls, kerbs, buildings, lamps, parked
// cars) and the props it could push aside but had better not (a heavy one stops it), in world
// coordinates, where they stand now. What it drives over (the ground, paint) is left out.
#include <optional>
#include <string>

#include "planner/Plan.h"
#include "platform/engine/Scene.h"
#include "platform/kit/Autopilot.h"

namespace Kit {
class ParkingLevel;
class VehicleController;
}  // namespace Kit

namespace Planner {

// How far round the level's spawn, bay and obstacles the car may go, metres.
inline constexpr float LevelRoom = 15;

// The problem of driving the car from where it stands into the level's bay; empty, with
// `problem` saying why, when the level has no bay.
std::optional<Problem> LevelProblem(const Engine::Scene& scene, const Kit::ParkingLevel& level,
                                    const Kit::VehicleController& car, std::string& why, float margin = 0.05f);

// The plan as the autopilot's path, with the speed planned per run: slower on short runs and
// on the last one, into the bay.
std::vector<Kit::PathPose> PathOf(const Plan& plan);

// A plan for the autopilot to drive: with room for the tracker's error (DrivingMargin round the
// footprint, then half way between it and the problem's margin) where the search finds one
// within RoomyBudget (or the budget asked for, if shorter) each, else with the problem's own
// margin and the whole budget.
inline constexpr float DrivingMargin = 0.1f;
inline constexpr double RoomyBudget = 1.0;
Plan PlanToDrive(const Problem& problem, const PlanOptions& options = {});

// The autopilot's planner for the shown career level of a live scene (which must outlive it):
// each call plans from where the car stands.
Kit::Autopilot::RoutePlanner LevelPlanner(const Engine::Scene& scene, const PlanOptions& options = {});

}  // namespace Planner
