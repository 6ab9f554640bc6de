#pragma once
// The level's ad-break window: on the menu channel's OnShowAdBrake it shows itself with a short
// countdown (3, 2, 1) and a circle that empties once a second, then raises the adverts channel's
// OnShowInterstitial and hides; OnHideAdBrake hides it at any time, and a hidden window sends
// nothing. The object must be shown when its scene starts: it hides itself then.
#include "platform/engine/Component.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Ads {

class AdBreakPopUp final : public Engine::Component {
public:
    static constexpr float StartCircleValue = 1.f;
    static constexpr float EndCircleValue = 0.f;

    // Set by the scene.
    Engine::Ref<Engine::UiText> _countdown;
    Engine::Ref<Engine::UiImage> _circle;
    int _countdownValue = 3;

    void ShowAdBrake();
    void Disable();
    void Enable();
    Engine::Routine StartAdBrake();
    Engine::Routine FillCircle();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

}  // namespace Ravelo::Ads
