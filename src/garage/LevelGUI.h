#pragma once
// A level button of the levels window: number, stars and the look of completed, in progress or
// locked; a tap on a level that is not locked starts it.
#include <memory>
#include <string_view>
#include <vector>

#include "garage/LevelGUIData.h"
#include "garage/LevelGUIState.h"
#include "platform/engine/Component.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class LevelGUI : public Engine::Component {
public:
    // Set by the scene.
    std::shared_ptr<const LevelGUIData> _levelGUIData;
    Engine::Ref<Engine::UiImage> _foreground;
    Engine::Ref<Engine::UiText> _levelText;
    std::vector<Engine::Ref<Engine::UiImage>> _stars;
    bool _showNumber = false;

    static constexpr std::string_view LevelStar = State::Star.prefix;

    int level = 1;  // 1-based
    LevelGUIState state = LevelGUIState::InProgress;

protected:
    void OnStarted() override;

private:
    void Clicked();
    void ApplyLook();
};

}  // namespace Ravelo::Menu
