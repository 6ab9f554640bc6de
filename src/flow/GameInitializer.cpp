#include "flow/GameInitializer.h"

#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace Ravelo::Scenes {

namespace {
constexpr int GarageAfterSeconds = 2;
}

void GameInitializer::StartLoading() {
    StartRoutine(FillProgressBar());
    // Started here, not on the loader: the switch lives and dies with the boot's object.
    if (_loader) StartRoutine(_loader->LoadGarageAfterTime(GarageAfterSeconds));
}

Engine::Routine GameInitializer::FillProgressBar() {
    float elapsed = 0;
    while (elapsed < TimeToLoad) {
        SetFill(Engine::Lerp(StartValue, EndValue, elapsed / TimeToLoad));  // Lerp clamps to 0..1
        elapsed += Engine::Time::Delta();
        co_await Engine::NextFrame();
    }
    SetFill(EndValue);
}

void GameInitializer::SetFill(float amount) {
    if (auto* bar = _progressBar.Get()) bar->fillAmount = amount;
}

}  // namespace Ravelo::Scenes
