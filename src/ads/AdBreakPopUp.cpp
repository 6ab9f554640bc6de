/*
 * Plays the countdown that leads to an advert. ShowAdBrake starts StartAdBrake, which for each
 * count sets the label and starts a FillCircle routine beside itself, then sends the event and
 * hides the window.
 */
#include "ads/AdBreakPopUp.h"

#include <algorithm>

#include "ads/AdsEvents.h"
#include "level/GameUIEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Ravelo::Ads {

void AdBreakPopUp::OnStarted() {
    Game::GameUIEvents::OnShowAdBrake.Subscribe<&AdBreakPopUp::ShowAdBrake>(this);
    Game::GameUIEvents::OnHideAdBrake.Subscribe<&AdBreakPopUp::Disable>(this);
    Owner().Hide();
}

// The channel's events are static and outlive this object, so both handlers added at start must be
// taken off here.
void AdBreakPopUp::OnDestroyed() {
    Game::GameUIEvents::OnShowAdBrake.Unsubscribe<&AdBreakPopUp::ShowAdBrake>(this);
    Game::GameUIEvents::OnHideAdBrake.Unsubscribe<&AdBreakPopUp::Disable>(this);
}

void AdBreakPopUp::ShowAdBrake() {
    Owner().Show();
    StartRoutine(StartAdBrake());
}

void AdBreakPopUp::Disable() { Owner().Hide(); }
void AdBreakPopUp::Enable() { Owner().Show(); }

Engine::Routine AdBreakPopUp::StartAdBrake() {
    // With 3 the label reads 3, 2, 1 and the event goes out after three game seconds; with 0 or
    // less it goes out at once.
    int current = _countdownValue;
    for (int i = 0; i < _countdownValue; ++i) {
        StartRoutine(FillCircle());
        if (auto* label = _countdown.Get()) label->text = std::to_string(current);
        --current;
        co_await Engine::GameSeconds(1);
    }
    AdsEvents::SendShowInterstitial();
    Owner().Hide();
}

Engine::Routine AdBreakPopUp::FillCircle() {
    float elapsed = 0;
    for (;;) {
        auto* circle = _circle.Get();
        // At 0.25 s the fill is 1 + (0 - 1) * 0.25 = 0.75. This last step sets the end value
        // exactly, however far the final frame overshot.
        if (elapsed >= 1) {
            if (circle) circle->fillAmount = EndCircleValue;
            co_return;
        }
        float t = std::clamp(elapsed, 0.f, 1.f);
        if (circle) circle->fillAmount = StartCircleValue + (EndCircleValue - StartCircleValue) * t;
        elapsed += Engine::Time::Delta();
        co_await Engine::NextFrame();
    }
}

}  // namespace Ravelo::Ads
