#include "ads/AdBreak.h"

#include "platform/engine/Log.h"

namespace Ravelo::Ads {

// Works in a single pass, so inserted text is not scanned again: with 7, "{0} s" gives "7 s" and
// "{{0}}" gives "{0}". A lone brace is copied as it is.
std::string FormatComposite(const std::string& format, long long value) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += std::to_string(value);
            i += 2;
        } else if (format.compare(i, 2, "{{") == 0 || format.compare(i, 2, "}}") == 0) {
            out += format[i];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void AdBreak::OnStarted() {
    // With no whole second in an interval, each break would start the next inside itself.
    if (_secondsInterval < 1) {
        Engine::Log::Warning("ad break on \"" + Owner().Name() + "\": an interval of " +
                             std::to_string(_secondsInterval) + " s is refused; no ad breaks run");
        return;
    }
    StartRoutine(Run());
}

Engine::Routine AdBreak::Run() {
    _countdown = std::make_unique<CountDown>();
    // Sets the panel before the first tick: with an interval of 30 and a warning at 5 it starts
    // hidden.
    OnProgressChanged(_secondsInterval);
    co_await Engine::RealSeconds(_initialDelay);
    RestartCountdown();
}

void AdBreak::OnProgressChanged(int seconds) {
    auto* panel = _adWarnPanel.Get();
    // A warning promises an advert: none is given while none is ready to show.
    auto* coordinator = _adInitializator.Get();
    bool warn = seconds <= _secondsToDisplayAdWarn && coordinator && coordinator->InterstitialWouldShow();
    if (panel) panel->SetShown(warn);
    if (warn) DisplayAdWarn(seconds);
}

void AdBreak::DisplayAdWarn(int seconds) {
    if (seconds > _secondsToDisplayAdWarn) return;
    if (auto* text = _adWarnText.Get()) text->text = FormatComposite(_adWarnTemplate, seconds);
}

void AdBreak::ShowAd() {
    // The coordinator runs the callback whether or not an advert shows, so the loop goes on;
    // without a coordinator it ends here.
    if (auto* coordinator = _adInitializator.Get())
        coordinator->TryShowInterstitial([self = Engine::Ref<AdBreak>(this)] {
            if (auto* b = self.Get()) b->RestartCountdown();
        });
}

void AdBreak::RestartCountdown() {
    if (!_countdown) return;
    // Loaded during the interval, an advert can be ready by its end.
    if (auto* coordinator = _adInitializator.Get()) coordinator->PrepareInterstitial();
    _countdown->StartCountdown(
        *this, _secondsInterval, [this](int s) { OnProgressChanged(s); }, [this] { OnCountdownFinished(); });
}

}  // namespace Ravelo::Ads
