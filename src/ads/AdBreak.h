#pragma once
// The garage's timed ad break: after an initial delay it counts down a fixed interval of real
// seconds, shows a warning panel with the seconds left during the last seconds of each interval
// while an interstitial is ready to show, and at zero asks the ad coordinator to try one; the
// next interval starts at once. A break with none ready shows nothing and waits for the next.
#include <memory>
#include <string>

#include "ads/AdInitializator.h"
#include "ads/CountDown.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Ads {

// A composite format: "{0}" takes the value; "{{" and "}}" are braces.
std::string FormatComposite(const std::string& format, long long value);

class AdBreak final : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<AdInitializator> _adInitializator;
    int _secondsToDisplayAdWarn = 0;
    Engine::Ref<Engine::UiText> _adWarnText;
    std::string _adWarnTemplate;
    Engine::Ref<Engine::SceneObject> _adWarnPanel;
    float _initialDelay = 0;  // real seconds
    int _secondsInterval = 1;  // real seconds, at least 1

    void OnProgressChanged(int seconds);
    void DisplayAdWarn(int seconds);
    void OnCountdownFinished() { ShowAd(); }
    void ShowAd();
    void RestartCountdown();

protected:
    void OnStarted() override;

private:
    Engine::Routine Run();

    std::unique_ptr<CountDown> _countdown;
};

}  // namespace Ravelo::Ads
