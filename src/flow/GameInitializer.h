#pragma once
// The boot of the loading scene: fills the progress bar over two seconds of game time and, two
// seconds after it starts, hands over to the garage through the scene transition. Both routines
// run on this component's object; neither waits for the other.
#include "flow/SceneLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiImage.h"

namespace Ravelo::Scenes {

class GameInitializer : public Engine::Component {
public:
    static constexpr float TimeToLoad = 2.0f;  // seconds of the bar fill
    static constexpr float StartValue = 0.0f;  // fill at time 0
    static constexpr float EndValue = 1.0f;    // fill at the end

    // Without a loader the bar fills and no switch follows; without a bar only the switch runs.
    void SetLoader(Engine::Ref<SceneLoader> loader) { _loader = loader; }
    void SetProgressBar(Engine::Ref<Engine::UiImage> bar) { _progressBar = bar; }

protected:
    void OnStarted() override { StartLoading(); }

private:
    void StartLoading();
    Engine::Routine FillProgressBar();
    void SetFill(float amount);

    Engine::Ref<SceneLoader> _loader;
    Engine::Ref<Engine::UiImage> _progressBar;
};

}  // namespace Ravelo::Scenes
