#include "Ghost.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/VehicleController.h"

namespace App {

namespace {

void CopyMesh(const Engine::SceneObject& source, Engine::SceneObject& copy, const Engine::MaterialPtr& paint) {
    auto* mesh = source.Get<Engine::MeshHolder>();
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

bool GhostCar::PoseAt(int atFrame, Engine::Vec3& position, Engine::Quat& rotation) const {
    // Pose k was kept after frame (k + 1) x GhostStep.
    const int k = atFrame / GhostStep - 1;
    if (k < 0 || k >= static_cast<int>(track.size()) || !track[k].car) return false;
    const float t = float(atFrame % GhostStep) / GhostStep;
    const bool blend = t > 0 && k + 1 < static_cast<int>(track.size()) && track[k + 1].car;
    position = blend ? glm::mix(track[k].position, track[k + 1].position, t) : track[k].position;
    rotation = blend ? glm::slerp(track[k].rotation, track[k + 1].rotation, t) : track[k].rotation;
    return true;
}

void GhostCar::OnFrame() {
    Engine::Vec3 p;
    Engine::Quat q;
    const bool shown = PoseAt(frame++, p, q);
    auto& t = GetTransform();
    for (Engine::Transform* child : t.Children()) child->Owner().SetShown(shown);
    if (!shown) return;
    t.SetPosition(p);
    t.SetRotation(q);
}

GhostCar* MakeGhost(Engine::Scene& scene, const std::vector<GhostPose>& track, int startFrame) {
    auto* car = scene.FindFirst<Kit::VehicleController>();
    if (!car) return nullptr;
    auto paint = Engine::MakeMaterial("ghost", Engine::Color{0.75f, 0.9f, 1.f, 0.3f});
    Engine::SceneObject& root = scene.CreateObject("GhostCar");
    // The car's own mesh, if it has one, on a child: the root's children are what hides.
    Engine::SceneObject& body = scene.CreateObject("GhostBody", &root);
    body.GetTransform().SetLocalScale(car->GetTransform().LocalScale());
    CopyMesh(car->Owner(), body, paint);
    CopyLook(scene, car->GetTransform(), root, paint);
    auto& ghost = root.Add<GhostCar>();
    ghost.track = track;
    ghost.frame = startFrame;
    return &ghost;
}

}  // namespace App
