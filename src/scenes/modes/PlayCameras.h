#pragma once
// The play scene's cameras besides the chase camera: the bumper and top views that the camera
// counter steps through, and the rear-view mirror that shows while reversing.
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Scenes {

namespace Objects {
inline constexpr const char* RearMirror = "RearMirror";      // carries the mirror's component
inline constexpr const char* MirrorCamera = "MirrorCamera";  // its view, over the top of the screen
inline constexpr const char* MirrorFrame = "MirrorFrame";    // its frame on the canvas
}  // namespace Objects

// The mirror's part of the canvas: a quarter of its width, at the top centre under the HUD's row.
inline constexpr Engine::Rect MirrorRect{480, 496, 320, 112};
// Its frame: bars round it, this wide (canvas units) and this dark.
inline constexpr float MirrorFrameWidth = 5;
inline constexpr Engine::Color MirrorFrameColor{0.06f, 0.06f, 0.08f, 1};

// Both hidden: the camera counter shows them in turn. The mirror comes once the HUD and the
// driving controls are built (BuildRearMirror, CityBuilders.h), with the HUD the top view keeps
// what it frames clear of.
Engine::SceneObject& MakeBumperCamera(Engine::Scene& scene);
Engine::SceneObject& MakeTopCamera(Engine::Scene& scene);

}  // namespace Ravelo::Scenes
