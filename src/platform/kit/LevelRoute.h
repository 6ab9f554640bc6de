#pragma once
// The way through a level that the autopilot drives: waypoints in the level's own ground
// coordinates, each with the direction of its leg and a target speed.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/kit/LevelSet.h"

namespace Kit {

class LevelRoute final : public Engine::Component {
public:
    std::vector<Waypoint> waypoints;
    // The waypoints in world coordinates (x, z), through the level object's transform.
    std::vector<Waypoint> WorldWaypoints() const;
};

}  // namespace Kit
