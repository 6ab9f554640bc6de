#pragma once
// The advertising mediation SDK simulator: a manager of interstitial, rewarded and banner
// adverts that behaves like a real mediation SDK (fill, load time, show, fail to show, the
// interstitial interval, a banner at the top centre) from its settings asset, with a seeded random
// source. Every event is delivered on the main thread, through the engine's main-thread queue, at
// a later frame than the call that caused it.
//
//   AdSdk::ManagerBuilder builder;                 // filled from the settings asset
//   builder.AddMediationExtra("key", "value");
//   AdSdk::Manager& manager = builder.Build();     // the one manager; building again returns it
//
// A full-screen advert runs for its display length. Headless, it then ends by itself; in the
// window it waits for the player's close button, which appears once the advert may be skipped.
// Closing a rewarded advert before its length has passed cancels its reward. While a full-screen
// advert is up the game beneath stands still, as on a phone: its time scale is 0 and its UI takes
// no presses; real time runs on.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/Settings.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace AdSdk {

enum class AdSize { Banner };  // the standard 320x50 banner
enum class AdPosition { TopCenter, BottomCenter };
enum class AdFormat { Interstitial, Rewarded };

// What the SDK tells about the advert that is opening.
struct AdMetadata {
    std::string network;
    std::string adUnit;
    std::string ToString() const;
};

class Manager;

// A banner's view. It loads while it is active and refreshes its advert every so often.
class AdView {
public:
    static constexpr float Width = 320, Height = 50;  // canvas units

    void SetPosition(AdPosition position) { _position = position; }
    AdPosition Position() const { return _position; }
    void SetActive(bool active);
    bool IsActive() const { return _active; }
    bool IsLoaded() const { return _loaded; }
    // Drawn: active and holding an advert.
    bool IsVisible() const { return _active && _loaded; }
    // Where the banner lies on the 1280x720 canvas (lower-left origin).
    Engine::Rect CanvasRect() const;
    void Click();

    Engine::Event<AdView&> Loaded;
    Engine::Event<AdView&, FailureReason> Failed;
    Engine::Event<AdView&> Clicked;

private:
    friend class Manager;
    explicit AdView(Manager& m) : _manager(m) {}
    void Load();
    Manager& _manager;
    AdPosition _position = AdPosition::TopCenter;
    bool _active = false, _loaded = false, _loading = false;
    std::uint64_t _refresh = 0;  // which refresh timer is the live one
};

// The full-screen advert on screen.
struct Showing {
    AdFormat format;
    std::uint64_t id;
    double startedAt;       // real-clock reading
    double lengthSeconds;
    double skipAfterSeconds;
    bool completed = false;  // a rewarded advert ran its length: the reward is earned
    AdMetadata metadata;
    double SecondsLeft(double realNow) const;
    bool CanClose(double realNow) const { return realNow - startedAt >= skipAfterSeconds - 1e-9; }
};

class Manager {
public:
    explicit Manager(Settings settings);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    bool IsInterstitialReady() const;
    void LoadInterstitial();
    void ShowInterstitial();
    // Rewarded adverts are kept loaded by the SDK itself.
    bool IsRewardedReady() const;
    void ShowRewarded();
    // The banner view of that size (one per size: asking again returns the same view).
    AdView& CreateAdView(AdSize size);
    AdView* Banner() const { return _banner.get(); }

    // The interstitial interval counts again from now.
    void RestartInterstitialInterval();

    // The full-screen advert on screen, or null.
    const Showing* Current() const { return _showing ? &*_showing : nullptr; }
    // The close button: ends the advert on screen once it may be skipped. False when there is
    // none or it may not be skipped yet.
    bool Close();
    // Closes whatever is on screen, skippable or not (a script's "ad close").
    bool CloseNow();
    void ClickAdvert();

    const Settings& GetSettings() const { return _settings; }
    const std::map<std::string, std::string>& MediationExtras() const { return _extras; }

    // Interstitial events.
    Engine::Event<> InterstitialShown;
    Engine::Event<const AdMetadata*> InterstitialOpening;
    Engine::Event<const std::string&> InterstitialFailedToShow;
    Engine::Event<> InterstitialClicked;
    Engine::Event<> InterstitialClosed;
    // Rewarded events.
    Engine::Event<> RewardedShown;
    Engine::Event<const AdMetadata*> RewardedOpening;
    Engine::Event<const std::string&> RewardedFailedToShow;
    Engine::Event<> RewardedClicked;
    Engine::Event<> RewardedCompleted;
    Engine::Event<> RewardedClosed;

private:
    friend class ManagerBuilder;
    friend class AdView;
    friend Manager* CurrentManager();
    // Runs work on the main thread after the delay, unless the manager is gone by then.
    void Later(double seconds, std::function<void()> work);
    bool Fills();
    void LoadRewarded(double delay);
    void Show(AdFormat format);
    void FailToShow(AdFormat format, std::string why);
    void EndOfLength(std::uint64_t id);
    void Finish();

    Settings _settings;
    Engine::Random _random;
    std::map<std::string, std::string> _extras;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::unique_ptr<AdView> _banner;
    bool _interstitialLoaded = false, _interstitialLoading = false;
    bool _rewardedLoaded = false, _rewardedLoading = false;
    std::optional<double> _intervalSince;  // real clock of the last close or restart
    std::optional<Showing> _showing;
    std::uint64_t _nextId = 1;
    std::uint64_t _run = 0;  // the serial of the runtime's queue it was made under
    float _scaleBeneath = 1;  // the game's time scale before the advert froze it
};

// Filled from the settings asset (SettingsPath()); the game adds mediation extras and builds.
class ManagerBuilder {
public:
    ManagerBuilder();
    ManagerBuilder& AddMediationExtra(std::string key, std::string value);
    // The running manager, made on the first build; later builds add their extras to it.
    Manager& Build();
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    std::map<std::string, std::string> _extras;
};

// The running manager, or null before the first build. A manager belongs to the runtime it was
// built under: a build under a new runtime (the next test) starts a fresh one.
Manager* CurrentManager();
// Whether full-screen adverts end by themselves after their length (headless: yes; the window
// sets it to no and waits for the close button).
void SetClosesByItself(bool on);
bool ClosesByItself();
// Drops the manager and its pending work (tests, between runs).
void Shutdown();

}  // namespace AdSdk
