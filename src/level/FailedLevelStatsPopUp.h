#pragma once
// Inside the failed window: blames the clock or the touches for the failure and, unless the
// clock ran out, shows the level's best remaining time. It reads the touch count from the label
// the kit's level manager fills, once, when the window is first shown; when the kit's failed
// window says why the attempt failed, that cause decides (a car out of bounds blames neither).
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Game {

class FailedLevelStatsPopUp : public Engine::Component {
public:
    // The kit fails a level at its fourth touch; fewer touches (three included) mean the
    // clock ran out.
    static constexpr int TouchesThatFail = 4;
    static constexpr const char* TimeLeftCaption = "Time left";
    static constexpr const char* BestTimeCaption = "Best time left";
    static constexpr const char* ClockRanOutText = "0:00";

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
    void ShowBestTime();
    bool ClockRanOut() const;
    bool TouchesFailed() const;

    int _collisions = 0;
    std::optional<Kit::FailCause> _cause;
};

}  // namespace Ravelo::Game
