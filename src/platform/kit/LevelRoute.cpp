/*
 * Maps a copy of the route through the object's transform at local height 0; leg direction and
 * speed carry over unchanged.
 */
#include "platform/kit/LevelRoute.h"

#include "platform/engine/Transform.h"

namespace Kit {

std::vector<Waypoint> LevelRoute::WorldWaypoints() const {
    std::vector<Waypoint> out = waypoints;
    const auto& t = GetTransform();
    for (auto& w : out) {
        Engine::Vec3 p = t.TransformPoint({w.position.x, 0, w.position.y});
        w.position = {p.x, p.z};
    }
    return out;
}

}  // namespace Kit
