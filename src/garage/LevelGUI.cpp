#include "garage/LevelGUI.h"

#include <string>

#include "flow/SceneEvents.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiButton.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelResult.h"

namespace Ravelo::Menu {

void LevelGUI::OnStarted() {
    const int index = level - 1;  // the keys count levels from 0
    if (State::Exists(State::Completed, index)) state = LevelGUIState::Completed;
    // A level whose previous level is not completed stays locked, even when it was itself
    // completed once (the store lost a key): the career is played in order.
    if (level != 1 && !State::Exists(State::Completed, index - 1)) state = LevelGUIState::Locked;

    if (_levelText) _levelText->text = std::to_string(level);

    const int earned = State::Read(State::Star, index);
    if (_levelGUIData)
        for (std::size_t i = 0; i < _stars.size(); ++i)
            if (_stars[i])
                _stars[i]->sprite = static_cast<int>(i) < earned ? _levelGUIData->activeStar : _levelGUIData->disabledStar;

    if (auto* best = _bestTimeText.Get())
        best->text = state == LevelGUIState::Completed ? BestTimeText(index) : std::string();

    if (state != LevelGUIState::Locked)
        if (auto* button = Owner().Get<Engine::UiButton>())
            button->onClick.AddListener([self = Engine::Ref<LevelGUI>(*this)] {
                if (LevelGUI* g = self.Get()) g->Clicked();
            });
    ApplyLook();
}

std::string LevelGUI::BestTimeText(int index) {
    const float minutes = Kit::UsableMinutes(State::Read(State::Minutes, index));
    const float seconds = Kit::UsableSeconds(State::Read(State::Seconds, index));
    return Kit::ClockText(minutes * 60 + seconds);
}

void LevelGUI::Clicked() {
    // The scene is on its way out: a second tile pressed now would change the level under it.
    for (auto* tile : GetScene().FindAll<LevelGUI>(true))
        if (auto* button = tile->Owner().Get<Engine::UiButton>()) button->interactable = false;
    State::Write(State::LevelID, level - 1);
    Scenes::SceneEvents::SendLoadLevels();
}

void LevelGUI::ApplyLook() {
    if (_foreground && _levelGUIData) {
        switch (state) {
            case LevelGUIState::Completed: _foreground->sprite = _levelGUIData->defaultForeground; break;
            case LevelGUIState::InProgress: _foreground->sprite = _levelGUIData->inProgressForeground; break;
            case LevelGUIState::Locked: _foreground->sprite = _levelGUIData->lockedForeground; break;
        }
    }
    if (_levelText && state == LevelGUIState::Locked && !_showNumber) _levelText->text.clear();
    // A locked tile looks as it acts: dimmed, no press or hover feedback; its number in white,
    // to read on the dimmed lock.
    if (auto* button = Owner().Get<Engine::UiButton>()) button->interactable = state != LevelGUIState::Locked;
    if (_levelText && state == LevelGUIState::Locked) _levelText->color = Engine::White;
}

}  // namespace Ravelo::Menu
