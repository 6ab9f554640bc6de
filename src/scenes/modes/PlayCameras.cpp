#include "scenes/modes/PlayCameras.h"

#include "controls/DriverView.h"
#include "controls/RearMirror.h"
#include "controls/TopView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/UiRect.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/career/LevelLooks.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;

constexpr float MirrorFieldOfView = 32;  // degrees, up and down; wide across, as mirrors are

Engine::SceneObject& MakeCamera(Engine::Scene& scene, const char* name, Engine::SceneObject* parent = nullptr) {
    auto& obj = scene.CreateObject(name, parent);
    obj.GetTransform().SetPosition({0, 6, -12});
    obj.Add<Engine::Camera>();
    return obj;
}

}  // namespace

Engine::SceneObject& MakeBumperCamera(Engine::Scene& scene) {
    auto& camera = MakeCamera(scene, Objects::BumperCamera);
    camera.Add<Controls::DriverView>();
    // The bonnet is a metre or two away: a nearer near plane keeps it whole.
    camera.Get<Engine::Camera>()->nearPlane = 0.1f;
    camera.Hide();
    return camera;
}

Engine::SceneObject& MakeTopCamera(Engine::Scene& scene) {
    auto& camera = MakeCamera(scene, Objects::TopCamera);
    camera.Add<Controls::TopView>().bayMarker = BayMarkerName;
    camera.Hide();
    return camera;
}

void BuildRearMirror(CityParts& c) {
    Engine::Scene& scene = c.scene;
    auto& mirrorObject = scene.CreateObject(Objects::RearMirror);
    auto& mirror = mirrorObject.Add<Controls::RearMirror>();
    auto& view = MakeCamera(scene, Objects::MirrorCamera, &mirrorObject);
    auto& lens = *view.Get<Engine::Camera>();
    lens.viewport = {MirrorRect.x / Engine::CanvasWidth, MirrorRect.y / Engine::CanvasHeight,
                     MirrorRect.w / Engine::CanvasWidth, MirrorRect.h / Engine::CanvasHeight};
    lens.mirrored = true;
    lens.fieldOfView = MirrorFieldOfView;
    lens.depth = -1;
    // The frame: four bars round the view, so the UI drawn after it leaves the view clear.
    const Engine::Rect r = MirrorRect;
    const float f = MirrorFrameWidth;
    auto& frame = MakePanel(scene, &mirrorObject, Objects::MirrorFrame, {r.x - f, r.y - f, r.w + 2 * f, r.h + 2 * f},
                            Engine::Color{0, 0, 0, 0});
    const Engine::Rect bars[] = {{r.x - f, r.y - f, r.w + 2 * f, f},
                                 {r.x - f, r.y + r.h, r.w + 2 * f, f},
                                 {r.x - f, r.y, f, r.h},
                                 {r.x + r.w, r.y, f, r.h}};
    for (const auto& bar : bars) MakePanel(scene, &frame, "MirrorBar", bar, MirrorFrameColor);
    mirror.view = view;
    mirror.frame = frame;
    view.Hide();
    frame.Hide();

    // What the top view keeps clear: the HUD's rows, the driving controls, free drive's map and
    // the mirror while it shows. Not the first level's hint: it lies across the lower middle and
    // goes at the first input, and the view would jump when it went.
    auto& topView = *c.topCamera->Get<Controls::TopView>();
    for (Engine::SceneObject* o : {c.hud, c.speedometer, c.sensorsPanel, c.cameraButton, c.pauseButton, c.buttonBar, c.arrowKeys,
                                   c.wheelControls, c.freeDrive.hud})
        topView.hud.emplace_back(o);
    topView.hud.emplace_back(&frame);
}

}  // namespace Ravelo::Scenes
