/*
 * Hides the tile's button unless both hooks are set and report a best run; otherwise its click
 * runs the watch hook.
 */
#include "garage/WatchBestButton.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/UiButton.h"

namespace Ravelo::Menu {

std::function<bool(int)> BestRuns::has;
std::function<void(int)> BestRuns::watch;

namespace {
// The initialiser registers the reset, which empties both hooks.
const bool g_bestRunsReset = Engine::StaticState::OnReset([] {
    BestRuns::has = nullptr;
    BestRuns::watch = nullptr;
});
}  // namespace

void WatchBestButton::OnStarted() {
    if (!BestRuns::has || !BestRuns::watch || !BestRuns::has(level)) {
        Owner().Hide();
        return;
    }
    if (auto* button = Owner().Get<Engine::UiButton>())
        button->onClick.AddListener([self = Engine::Ref<WatchBestButton>(*this)] {
            if (WatchBestButton* b = self.Get()) b->Watch();
        });
}

void WatchBestButton::Watch() {
    // Tested again at the click, since a reset may have emptied the hook after OnStarted.
    if (BestRuns::watch) BestRuns::watch(level);
}

}  // namespace Ravelo::Menu
