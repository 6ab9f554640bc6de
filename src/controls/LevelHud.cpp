#include "controls/LevelHud.h"

#include "state/PrefKeys.h"

void LevelHud::OnStarted() {
    if (auto* label = levelLabel.Get()) label->text = LevelText(Ravelo::State::Read(Ravelo::State::LevelID));
}
