#include "planner/LevelProblem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "planner/Footprints.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/MovingObstacle.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"

namespace Planner {

namespace {

using Engine::Vec2;
using Engine::Vec3;

// Boxes whose top stands this little above the ground are driven over; what starts this high
// above it passes over the car's roof.
constexpr float LowestSolid = 0.1f;
constexpr float HighestSolid = 1.0f;

float HeadingOf(const Engine::Transform& t) {
    const Vec3 f = t.Forward();
    return Degrees(std::atan2(f.x, f.z));
}

GroundPose PoseOf(const Engine::Transform& t) { return {{t.Position().x, t.Position().z}, HeadingOf(t)}; }

// A bay upstairs (on a deck) is planned on the floors the car drives on: the deck and its ramp.
// A floor is a thin, wide box whose top rises a storey's part above the ground; each box of the
// scene is then judged against the floor under it (the highest below the bay's own), so that the
// pillars under a deck are passed over and the railings on it stand. Below this the bay is on the
// car's own ground.
constexpr float UpstairsAbove = 1.0f;

struct Floor {
    const Engine::Transform* t;
    Vec3 center, half;  // in the box's own frame, before its scale
    Vec3 top, up;       // a point of its top face and the face's normal, in the world

    // The top's height over a point of the ground, when the point lies over the floor.
    std::optional<float> HeightAt(Vec2 at) const {
        const Vec3 local = t->InverseTransformPoint({at.x, top.y, at.y}) - center;
        if (std::abs(local.x) > half.x || std::abs(local.z) > half.z || std::abs(up.y) < 0.5f) return std::nullopt;
        return top.y - (up.x * (at.x - top.x) + up.z * (at.y - top.z)) / up.y;
    }
};

std::vector<Floor> FloorsOf(const Engine::Scene& scene, float ground, float bayHeight) {
    std::vector<Floor> out;
    for (auto* b : scene.FindAll<Engine::BoxCollider>()) {
        if (b->isTrigger || b->AttachedBody()) continue;
        const auto& t = b->GetTransform();
        const Vec3 size = b->size.Get() * t.LossyScale();
        if (size.y > 0.6f || size.x < 3 || size.z < 3) continue;
        const Vec3 center = b->center.Get(), half = b->size.Get() / 2.f;
        const Vec3 up = glm::normalize(t.Rotation() * Vec3(0, 1, 0));
        const Vec3 top = t.TransformPoint(center + Vec3(0, half.y, 0));
        // Its top's highest corner: a ramp from the ground counts, a pavement does not.
        float highest = -1e9f;
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f})
                highest = std::max(highest, t.TransformPoint(center + Vec3(sx * half.x, half.y, sz * half.z)).y);
        if (highest < ground + UpstairsAbove || top.y > bayHeight + 0.5f) continue;
        out.push_back({&t, center, half, top, up});
    }
    return out;
}

void Grow(Vec2& lo, Vec2& hi, Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
}

}  // namespace

std::optional<Problem> LevelProblem(const Engine::Scene& scene, const Kit::ParkingLevel& level,
                                    const Kit::VehicleController& car, std::string& why, float margin) {
    if (!level.bay) {
        why = "the level has no bay";
        return std::nullopt;
    }
    Problem p;
    p.car = CarShape::Of(car.settings, margin);
    p.start = PoseOf(car.GetTransform());
    p.bay = PoseOf(level.bay->GetTransform());
    p.baySize = level.baySize;
    p.facing = level.facing == Kit::Facing::Forward   ? Problem::Facing::Forward
               : level.facing == Kit::Facing::Reverse ? Problem::Facing::Reverse
               : level.facing == Kit::Facing::Heading ? Problem::Facing::Heading
                                                      : Problem::Facing::Either;
    p.facingTurn = level.facingTurn;
    const float ground = car.GetTransform().Position().y;
    const Engine::Body* carBody = car.Owner().Get<Engine::Body>();
    const float bayHeight = level.bay->GetTransform().Position().y;
    const std::vector<Floor> floors =
        bayHeight > ground + UpstairsAbove ? FloorsOf(scene, ground, bayHeight) : std::vector<Floor>{};
    auto floorUnder = [&](Vec2 at) {
        float y = ground;
        for (const Floor& f : floors)
            if (auto h = f.HeightAt(at); h && *h <= bayHeight + 0.5f) y = std::max(y, *h);
        return y;
    };

    Vec2 lo = glm::min(p.start.position, p.bay.position), hi = glm::max(p.start.position, p.bay.position);
    for (auto* o : scene.FindAll<Kit::Obstacle>())
        if (o->Owner().GetTransform().Parent() == &level.GetTransform()) {
            const Vec3 at = o->Owner().GetTransform().Position();
            Grow(lo, hi, {at.x, at.z});
        }
    p.boundsMin = lo - LevelRoom;
    p.boundsMax = hi + LevelRoom;

    auto add = [&](const Engine::Collider& c, Vec3 center, Vec3 size, float heading) {
        if (c.isTrigger || (c.AttachedBody() && c.AttachedBody() == carBody)) return;
        for (const Floor& f : floors)
            if (f.t == &c.GetTransform()) return;
        const float under = floors.empty() ? ground : floorUnder({center.x, center.z});
        if (center.y + size.y / 2 < under + LowestSolid || center.y - size.y / 2 > under + HighestSolid) return;
        const GroundBox box{{center.x, center.z}, {size.x, size.z}, heading};
        const float h = Radians(box.heading);
        const Vec2 reach = Vec2(std::abs(std::cos(h)) * box.size.x + std::abs(std::sin(h)) * box.size.y,
                                std::abs(std::sin(h)) * box.size.x + std::abs(std::cos(h)) * box.size.y) / 2.f;
        if (glm::any(glm::lessThan(box.center + reach, p.boundsMin)) || glm::any(glm::greaterThan(box.center - reach, p.boundsMax)))
            return;
        p.boxes.push_back(box);
    };
    for (auto* b : scene.FindAll<Engine::BoxCollider>()) {
        const auto& t = b->GetTransform();
        const Vec3 scale = t.LossyScale();
        // An obstacle that drives off is planned round where it ends (the autopilot waits for
        // it); one that leaves is no obstacle of the way in.
        if (auto* moving = b->Owner().Get<Kit::MovingObstacle>(); moving && t.Parent()) {
            GroundPose end;
            if (!moving->FinalPose(end)) continue;
            const Engine::Transform& frame = *t.Parent();
            const Engine::Quat rot = frame.Rotation() * Engine::FromEuler({0, end.heading, 0});
            const Vec3 at = frame.TransformPoint({end.position.x, t.LocalPosition().y, end.position.y});
            const Vec3 nose = rot * Vec3(0, 0, 1);
            add(*b, at + rot * (b->center.Get() * scale), b->size.Get() * scale, Degrees(std::atan2(nose.x, nose.z)));
            continue;
        }
        add(*b, t.TransformPoint(b->center), b->size.Get() * scale, HeadingOf(t));
    }
    // A sphere stands in as the square round it.
    for (auto* s : scene.FindAll<Engine::SphereCollider>())
        add(*s, s->GetTransform().TransformPoint(s->center), Vec3(2 * s->WorldRadius()), HeadingOf(s->GetTransform()));
    // A ramp's long sides drop to the ground: no way on or off across them.
    for (const Floor& f : floors) {
        if (std::abs(f.up.y) > 0.999f) continue;
        const Vec3 scale = f.t->LossyScale();
        for (float side : {-1.f, 1.f}) {
            const Vec3 edge = f.t->TransformPoint(f.center + Vec3(side * f.half.x, f.half.y, 0));
            p.boxes.push_back({{edge.x, edge.z}, {0.1f, 2 * f.half.z * scale.z}, HeadingOf(*f.t)});
        }
    }
    return p;
}

std::vector<Kit::PathPose> PathOf(const Plan& plan) {
    std::vector<Kit::PathPose> path;
    for (std::size_t i = 0; i < plan.segments.size(); ++i) {
        const Segment& seg = plan.segments[i];
        float speed = std::clamp(seg.length / 3, 1.0f, seg.reverse ? 2.0f : 3.0f);
        if (i + 1 == plan.segments.size()) speed = std::min(speed, 1.5f);
        for (const GroundPose& p : seg.poses) path.push_back({p.position, p.heading, seg.reverse, speed});
    }
    return path;
}

Plan PlanToDrive(const Problem& problem, const PlanOptions& options) {
    PlanOptions quick = options;
    quick.budgetSeconds = std::min(options.budgetSeconds, RoomyBudget);
    // The room, and half of it, before the problem's own margin.
    for (float share : {1.f, 0.5f}) {
        Problem roomy = problem;
        roomy.car.margin = problem.car.margin + (DrivingMargin - problem.car.margin) * share;
        if (roomy.car.margin <= problem.car.margin) break;
        if (Plan plan = PlanPath(roomy, quick); plan.Found()) return plan;
    }
    return PlanPath(problem, options);
}

Kit::Autopilot::RoutePlanner LevelPlanner(const Engine::Scene& scene, const PlanOptions& options) {
    return [&scene, options](std::string& why) -> std::vector<Kit::PathPose> {
        auto* level = scene.FindFirst<Kit::ParkingLevel>();
        auto* car = scene.FindFirst<Kit::VehicleController>();
        if (!level || !car) {
            why = "no career level with a car is shown";
            return {};
        }
        const auto problem = LevelProblem(scene, *level, *car, why);
        if (!problem) return {};
        const Plan plan = PlanToDrive(*problem, options);
        if (!plan.Found()) why = plan.Describe();
        return PathOf(plan);
    };
}

}  // namespace Planner
