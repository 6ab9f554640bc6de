/*
 * Replays a recorded run as a translucent copy of the scene's car. MakeGhost clones the car's
 * meshes and gives the new component the recorded poses with the times that TrackTimes works out
 * for them. On each frame OnFrame turns the game clock into a time of the attempt, asks PoseAt for
 * the pose there, and moves or hides the copy. Poses and times are paired by index, so whatever
 * changes one must change the other.
 */
#include "Ghost.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/VehicleController.h"

namespace App {

namespace {

void CopyMesh(const Engine::SceneObject& source, Engine::SceneObject& copy, const Engine::MaterialPtr& paint) {
    auto* mesh = source.Get<Engine::MeshHolder>();
    // Without both a mesh and a renderer the copy stays an empty node, but it still carries the
    // pose its own children hang from.
    if (!mesh || !source.Get<Engine::MeshRenderer>()) return;
    if (mesh->mesh) copy.Add<Engine::MeshHolder>(mesh->mesh);
    else copy.Add<Engine::MeshHolder>(mesh->shape);
    copy.Add<Engine::MeshRenderer>(paint);
}

// Copies the meshes under `from` to a new object under `to`, keeping their local poses.
void CopyLook(Engine::Scene& scene, const Engine::Transform& from, Engine::SceneObject& to,
              const Engine::MaterialPtr& paint) {
    for (const Engine::Transform* child : from.Children()) {
        const Engine::SceneObject& source = child->Owner();
        // A hidden part is left out with everything below it, as the recursion never reaches its
        // children.
        if (!source.IsShown()) continue;
        Engine::SceneObject& copy = scene.CreateObject("Ghost" + source.Name(), &to);
        copy.GetTransform().SetLocalPosition(child->LocalPosition());
        copy.GetTransform().SetLocalRotation(child->LocalRotation());
        copy.GetTransform().SetLocalScale(child->LocalScale());
        CopyMesh(source, copy, paint);
        CopyLook(scene, *child, copy, paint);
    }
}

}  // namespace

std::vector<double> TrackTimes(const Recording& r) {
    std::vector<double> out;
    double t = 0;
    for (std::size_t i = 0; i < r.frames.size() && out.size() < r.track.size(); ++i) {
        t += r.frames[i].gameFollowsScale ? r.frames[i].realDelta : r.frames[i].gameDelta;
        // Pose k belongs to the end of frame (k + 1) * GhostStep: with a step of 5, the first pose
        // gets the sum of frames 0 to 4.
        if ((i + 1) % GhostStep == 0) out.push_back(t);
    }
    return out;
}

bool GhostCar::PoseAt(double seconds, Engine::Vec3& position, Engine::Quat& rotation) const {
    const std::size_t n = std::min(track.size(), times.size());
    // The last pose kept at or before that time (frames that add no game time keep several).
    const auto after = std::upper_bound(times.begin(), times.begin() + static_cast<long>(n), seconds + 1e-9);
    // Before the first kept pose there is nothing to show. With times 0.1, 0.2, 0.3 and 0.25 asked
    // for, `after` points at 0.3, k is 1 and the blend below is half way.
    if (after == times.begin()) return false;
    const std::size_t k = static_cast<std::size_t>(after - times.begin()) - 1;
    // The last pose counts only at its own time, give or take the rounding margin; later than that
    // the run is over.
    if (!track[k].car || (k + 1 == n && seconds > times[k] + 1e-9)) return false;
    // When the next pose has no car, the ghost stands at pose k until that pose's time comes.
    const bool blend = k + 1 < n && track[k + 1].car && times[k + 1] > times[k];
    const float t = blend ? static_cast<float>((seconds - times[k]) / (times[k + 1] - times[k])) : 0.f;
    position = blend ? glm::mix(track[k].position, track[k + 1].position, t) : track[k].position;
    rotation = blend ? glm::slerp(track[k].rotation, track[k + 1].rotation, t) : track[k].rotation;
    return true;
}

void GhostCar::OnFrame() {
    Engine::Vec3 p;
    Engine::Quat q;
    const bool shown = PoseAt(Engine::Time::Now() - startNow, p, q);
    auto& t = GetTransform();
    for (Engine::Transform* child : t.Children()) child->Owner().SetShown(shown);
    if (!shown) return;
    t.SetPosition(p);
    t.SetRotation(q);
}

GhostCar* MakeGhost(Engine::Scene& scene, const Recording& best, double startNow) {
    auto* car = scene.FindFirst<Kit::VehicleController>();
    // Checked before anything is created, so a scene without a car gains no stray objects.
    if (!car) return nullptr;
    auto paint = Engine::MakeMaterial("ghost", Engine::Color{0.75f, 0.9f, 1.f, 0.3f});
    Engine::SceneObject& root = scene.CreateObject("GhostCar");
    // The car's own mesh, if it has one, on a child: the root's children are what hides.
    Engine::SceneObject& body = scene.CreateObject("GhostBody", &root);
    body.GetTransform().SetLocalScale(car->GetTransform().LocalScale());
    CopyMesh(car->Owner(), body, paint);
    CopyLook(scene, car->GetTransform(), root, paint);
    auto& ghost = root.Add<GhostCar>();
    ghost.track = best.track;
    ghost.times = TrackTimes(best);
    ghost.startNow = startNow;
    return &ghost;
}

}  // namespace App
