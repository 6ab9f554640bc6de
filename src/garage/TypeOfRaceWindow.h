#pragma once
// The race-type window: career, challenges or free drive, with the career progress "done/levels".
#include <string_view>

#include "flow/PopUp.h"
#include "platform/engine/UiText.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class TypeOfRaceWindow : public PopUp {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> _levelsProgress;
    int _levelCount = 0;  // the career's length, set by the scene from the level file

    static constexpr std::string_view LevelsInProgressKey = State::LevelsInProgress.name;
    static constexpr std::string_view CompletedKey = State::Completed.prefix;
    static constexpr std::string_view ParkingTemplate = "{0}/{1}";

    void ShowLevelsWindow();
    // Shows the stored progress and returns the number of levels done.
    int GetLevelsProgress();
    // Stores 1 + the number of consecutive completed levels from level 1 on.
    void SetCareerProgress();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

}  // namespace Ravelo::Menu
