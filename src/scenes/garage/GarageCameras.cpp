// Three views the bottom bar's arrows step through: the orbit rig the player drags around the
// car, a camera that orbits on a sphere, and a close camera that turns around the car. The rim
// display by the wall turns under the player's finger.
#include "controls/CameraDrag.h"
#include "controls/CameraMove.h"
#include "controls/MenuCamera.h"
#include "controls/MenuCameraMovement.h"
#include "controls/ObjectRotation.h"
#include "controls/OrbitCamera.h"
#include "controls/OrbitMath.h"
#include "garage/MainCamera.h"
#include "platform/rig/FreeLookRig.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Vec3;

constexpr Vec3 LookAt{0, 0.7f, 0};  // where the cameras look: the middle of a car on the stand, metres
constexpr Engine::Color Backdrop{0.1f, 0.1f, 0.12f, 1};
constexpr float RimSpinSpeed = 20;  // degrees per second while idle

Engine::SceneObject& BuildOrbitView(Engine::Scene& s, Engine::Transform& target) {
    auto& orbit = s.CreateObject(Objects::OrbitView);
    auto& camera = orbit.Add<Engine::Camera>();
    camera.background = Backdrop;
    camera.fieldOfView = 50;  // degrees
    auto& rig = orbit.Add<Rig::FreeLookRig>();
    rig.lookAt = target;
    rig.radius = 8.5f;      // metres
    rig.lowHeight = 1.0f;   // metres
    rig.highHeight = 5.0f;  // metres
    rig.xAxis.value = 215;  // degrees: a three-quarter view of the car's front
    rig.yAxis.value = 0.25f;
    rig.xAxis.speed = 240;  // degrees per second at full input
    rig.yAxis.speed = 1.5f; // heights (0..1) per second at full input
    orbit.Add<Controls::OrbitCamera>();
    orbit.Add<Menu::MainCamera>();
    return orbit;
}

Engine::SceneObject& BuildSideView(Engine::Scene& s, Engine::Transform& target) {
    auto& side = s.CreateObject(Objects::SideView);
    side.Add<Engine::Camera>().background = Backdrop;
    auto& drag = side.Add<Controls::CameraDrag>();
    drag._carTransform = target;
    drag._xAngle = 90;     // degrees
    drag._yAngle = -12;    // degrees, above the car
    drag._radius = 6.5f;   // metres
    side.GetTransform().SetPosition(target.Position() +
                                    Controls::OrbitOffset(drag._yAngle, drag._xAngle, drag._radius));
    side.GetTransform().LookAt(target.Position());
    side.Hide();
    return side;
}

Engine::SceneObject& BuildDetailView(Engine::Scene& s, Engine::Transform& target) {
    auto& detail = s.CreateObject(Objects::DetailView);
    detail.Add<Engine::Camera>().background = Backdrop;
    auto& turn = detail.Add<Controls::MenuCameraMovement>();
    turn._target = target;
    turn._distance = 6.5f;  // metres
    turn._sensitivity = 1;
    // Where the first turn puts it: the target's position as an offset along the camera's axes.
    detail.GetTransform().SetEulerAngles({18, 150, 0});
    Vec3 offset = target.Position() - Vec3(0, 0, turn._distance);
    detail.GetTransform().SetPosition(target.Position() + detail.GetTransform().Rotation() * offset);
    detail.Hide();
    return detail;
}

}  // namespace

void BuildCameras(GarageParts& g) {
    Engine::Scene& s = g.scene;
    // The stand-by camera of the menus: it leaves any garage.
    auto& spare = s.CreateObject("MenuCamera");
    g.spareCamera = &spare.Add<Engine::Camera>();
    spare.Add<Controls::MenuCamera>();
    auto& spin = g.rim->Add<Controls::ObjectRotation>();
    spin._rotationSpeed = RimSpinSpeed;
    spin._camera = *g.spareCamera;

    auto& target = s.CreateObject("CameraTarget");
    target.GetTransform().SetPosition(LookAt);
    g.views = &s.CreateObject("CameraViews").Add<Controls::CameraMove>();

    auto& orbit = BuildOrbitView(s, target.GetTransform());
    auto& side = BuildSideView(s, target.GetTransform());
    auto& detail = BuildDetailView(s, target.GetTransform());
    g.views->Cameras = {orbit, side, detail};
    g.orbitRig = orbit.Get<Rig::FreeLookRig>();
    g.sideDrag = side.Get<Controls::CameraDrag>();
    g.detailTurn = detail.Get<Controls::MenuCameraMovement>();
}

}  // namespace Ravelo::Scenes
