#pragma once
// A level button of the levels window: number, stars and the look of completed, in progress or
// locked; a tap on a level that is not locked starts it.
#include <memory>
#include <string>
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
    // The most time left on a finish, "m:ss"; empty until the level is completed. May be unset.
    Engine::Ref<Engine::UiText> _bestTimeText;

    static constexpr std::string_view LevelStar = State::Star.prefix;

    // The stored best time left of the level at a 0-based index, as the tiles show it.
    static std::string BestTimeText(int index);

    int level = 1;  // 1-based
    LevelGUIState state = LevelGUIState::InProgress;

protected:
    void OnStarted() override;

private:
    void Clicked();
    void ApplyLook();
};

}  // namespace Ravelo::Menu
