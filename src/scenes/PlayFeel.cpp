#include "scenes/PlayFeel.h"

#include "level/PauseHold.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

namespace {
using namespace SceneKit;
inline constexpr const char* PauseHoldObject = "PauseHold";
}  // namespace

void BuildPlayFeel(Engine::Scene& scene, Controls::Timer& clock) {
    auto& hold = scene.CreateObject(PauseHoldObject).Add<Game::PauseHold>();
    hold.onHold.AddListener(CallOn<&Controls::Timer::Hold>(clock, true));
    hold.onResume.AddListener(CallOn<&Controls::Timer::Hold>(clock, false));
}

}  // namespace Ravelo::Scenes
