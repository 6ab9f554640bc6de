#pragma once
// Inside the failed window: blames the clock or the touches for the failure and, when the
// touches failed the level, shows the level's best remaining time. It reads the touch count
// from the label the kit's level manager fills, once, when the window is first shown.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Game {

class FailedLevelStatsPopUp : public Engine::Component {
public:
    // The kit fails a level at its fourth touch; fewer touches (three included) mean the
    // clock ran out.
    static constexpr int TouchesThatFail = 4;
    static constexpr const char* TimeLeftCaption = "Time left";
    static constexpr const char* BestTimeCaption = "Best time";
    static constexpr const char* ClockRanOutText = "00:00";

    // Set by the scene.
    Engine::Ref<Engine::UiText> _timeText;
    Engine::Ref<Engine::UiText> _timeCaption;  // names what the time row shows
    std::vector<Engine::Ref<Engine::UiText>> _timeRelatedText;
    Engine::Ref<Engine::UiImage> _timeFrame;
    Engine::Ref<Engine::UiText> _touchText;
    std::vector<Engine::Ref<Engine::UiText>> _touchRelatedText;
    Engine::Ref<Engine::UiImage> _touchFrame;

protected:
    void OnStarted() override;

private:
    void SetTime();
    void SetTouch();

    int _collisions = 0;
};

}  // namespace Ravelo::Game
