/*
 * Simulates adverts as delayed work on the engine's main-thread queue: a load or show changes
 * state at once, and its answer and events arrive through Later(). One process-wide manager owns
 * the banner and at most one full-screen advert. Showing an advert covers the UI and sets the time
 * scale to 0, and Finish() undoes both when it ends. The builder reads the settings and makes or
 * reuses the manager, which is tied to the runtime whose queue serial it recorded.
 */
#include "platform/adsdk/Manager.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace AdSdk {

namespace {
std::unique_ptr<Manager> g_manager;
bool g_closesByItself = true;
}  // namespace

std::string AdMetadata::ToString() const { return "opening from " + network + ", unit " + adUnit; }

double Showing::SecondsLeft(double realNow) const { return std::max(0.0, startedAt + lengthSeconds - realNow); }

// ---- banner ----

Engine::Rect AdView::CanvasRect() const {
    // On the 1280x720 canvas x = (1280 - 320) / 2 = 480, and y = 720 - 50 = 670 at the top, since
    // the origin is at the lower left.
    float x = (Engine::CanvasWidth - Width) / 2;
    float y = _position == AdPosition::TopCenter ? Engine::CanvasHeight - Height : 0;
    return {x, y, Width, Height};
}

void AdView::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    // A banner hidden during a load keeps that load, so showing it again does not start a second
    // one.
    if (_active && !_loaded && !_loading) Load();
    if (_active && _loaded) {
        // A refresh timer that ran out while hidden starts again from now.
        std::uint64_t mine = ++_refresh;
        // The timer keeps the counter value it was made with. A later timer raises the counter, so
        // this one then finds a mismatch and does nothing.
        _manager.Later(_manager._settings.bannerRefreshSeconds, [this, mine] {
            if (_active && mine == _refresh) Load();
        });
    }
}

void AdView::Load() {
    _loading = true;
    _manager.Later(_manager._settings.loadSeconds, [this] {
        _loading = false;
        // Counted after a failed load too, because the timer below is also the retry.
        std::uint64_t mine = ++_refresh;
        if (_manager.Fills()) {
            _loaded = true;
            Loaded.Send(*this);
        } else {
            auto& reasons = _manager._settings.failureReasons;
            FailureReason why = reasons.empty() ? FailureReason::NoFill
                                                : reasons[static_cast<std::size_t>(_manager._random.Range(
                                                      0, static_cast<int>(reasons.size())))];
            Failed.Send(*this, why);
        }
        // A shown banner tries again, or refreshes its advert, after the refresh time.
        _manager.Later(_manager._settings.bannerRefreshSeconds, [this, mine] {
            if (_active && mine == _refresh) Load();
        });
    });
}

void AdView::Click() {
    if (!IsVisible()) return;
    _manager.Later(0, [this] { Clicked.Send(*this); });
}

// ---- manager ----

namespace {
std::uint64_t RunSerial() { return Engine::Runtime::Exists() ? Engine::Runtime::Get().MainThread().Serial() : 0; }
}  // namespace

Manager::Manager(Settings settings) : _settings(std::move(settings)), _random(_settings.seed), _run(RunSerial()) {
    // The first rewarded load has to start here, because ShowRewarded() starts none when nothing
    // is loaded.
    LoadRewarded(0);
}

Manager::~Manager() {
    *_alive = false;
    // Cover and time scale are put back only in the runtime that was frozen; under a new one the
    // remembered scale belongs to a game that has ended.
    if (_showing && _run == RunSerial()) {
        Engine::Ui::SetCovered(false);
        Engine::Time::SetScale(_scaleBeneath);
    }
}

void Manager::Later(double seconds, std::function<void()> work) {
    if (!Engine::Runtime::Exists()) return;
    // The queue may keep work longer than the manager lives. The weak pointer to the flag tells
    // the closure so, and the captured this pointer is then left unused.
    std::weak_ptr<bool> alive = _alive;
    Engine::Runtime::Get().MainThread().PostAfterReal(seconds, [alive, work = std::move(work)] {
        if (auto a = alive.lock(); a && *a) work();
    });
}

bool Manager::Fills() { return _settings.fillRate > 0 && _random.Value01() < _settings.fillRate; }

bool Manager::IsInterstitialReady() const {
    if (!_interstitialLoaded || _showing) return false;
    // With no interval started, a loaded advert is ready at once. After a close at real time 100
    // and an interval of 30 it is ready from 130; the 1e-9 absorbs rounding in the subtraction.
    return !_intervalSince || Engine::Time::RealNow() - *_intervalSince >= _settings.interstitialIntervalSeconds - 1e-9;
}

void Manager::LoadInterstitial() {
    if (_interstitialLoaded || _interstitialLoading) return;
    _interstitialLoading = true;
    Later(_settings.loadSeconds, [this] {
        _interstitialLoading = false;
        _interstitialLoaded = Fills();
    });
}

bool Manager::IsRewardedReady() const { return _rewardedLoaded && !_showing; }

void Manager::LoadRewarded(double delay) {
    if (_rewardedLoaded || _rewardedLoading) return;
    _rewardedLoading = true;
    // A retry after no fill is answered after retrySeconds plus loadSeconds, 5 + 0.5 = 5.5 seconds
    // with the defaults. The loading flag is cleared first, or the guard above would refuse the
    // retry.
    Later(delay + _settings.loadSeconds, [this] {
        _rewardedLoading = false;
        _rewardedLoaded = Fills();
        if (!_rewardedLoaded) LoadRewarded(_settings.retrySeconds);
    });
}

void Manager::ShowInterstitial() {
    if (_showing) return FailToShow(AdFormat::Interstitial, "another advert is on screen");
    if (!_interstitialLoaded) return FailToShow(AdFormat::Interstitial, "no advert is loaded");
    if (!IsInterstitialReady()) return FailToShow(AdFormat::Interstitial, "the interstitial interval has not passed");
    // The loaded advert is used up before the display draw, so a failed display costs it too. No
    // reload follows: the game has to call LoadInterstitial() again.
    _interstitialLoaded = false;
    if (_random.Value01() < _settings.failToShowRate)
        return FailToShow(AdFormat::Interstitial, "the advert could not be displayed");
    Show(AdFormat::Interstitial);
}

void Manager::ShowRewarded() {
    if (_showing) return FailToShow(AdFormat::Rewarded, "another advert is on screen");
    if (!_rewardedLoaded) return FailToShow(AdFormat::Rewarded, "no advert is loaded");
    _rewardedLoaded = false;
    if (_random.Value01() < _settings.failToShowRate) {
        LoadRewarded(0);
        return FailToShow(AdFormat::Rewarded, "the advert could not be displayed");
    }
    Show(AdFormat::Rewarded);
}

void Manager::FailToShow(AdFormat format, std::string why) {
    Later(0, [this, format, why = std::move(why)] {
        if (format == AdFormat::Interstitial) InterstitialFailedToShow.Send(why);
        else RewardedFailedToShow.Send(why);
    });
}

void Manager::Show(AdFormat format) {
    bool interstitial = format == AdFormat::Interstitial;
    // The skip delay is capped at the display length: a 1-second advert with skipping after 2
    // seconds can be closed after 1.
    Showing s{format,
              _nextId++,
              Engine::Time::RealNow(),
              interstitial ? _settings.interstitialSeconds : _settings.rewardedSeconds,
              std::min(_settings.skipAfterSeconds, interstitial ? _settings.interstitialSeconds : _settings.rewardedSeconds),
              false,
              {"the house network", interstitial ? "interstitial-main" : "rewarded-main"}};
    _showing = s;
    Engine::Ui::SetCovered(true);
    // Read before the scale is set to 0, or Finish() would leave the game frozen.
    _scaleBeneath = Engine::Time::Scale();
    Engine::Time::SetScale(0);
    // Listeners get a pointer to the closure's own copy of the metadata, which is gone once this
    // work is done; one that needs it later must copy it.
    Later(0, [this, interstitial, meta = s.metadata] {
        if (interstitial) {
            InterstitialOpening.Send(&meta);
            InterstitialShown.Send();
        } else {
            RewardedOpening.Send(&meta);
            RewardedShown.Send();
        }
    });
    // The id ties the timer to this advert: if advert 1 is closed early and advert 2 opens, the
    // timer of 1 finds id 2 and returns.
    std::uint64_t id = s.id;
    Later(s.lengthSeconds, [this, id] { EndOfLength(id); });
}

void Manager::EndOfLength(std::uint64_t id) {
    if (!_showing || _showing->id != id) return;
    if (_showing->format == AdFormat::Rewarded && !_showing->completed) {
        _showing->completed = true;
        RewardedCompleted.Send();
    }
    // A completion listener may have closed the advert, so it is checked again before it is ended.
    if (g_closesByItself && _showing && _showing->id == id) Finish();
}

bool Manager::Close() {
    if (!_showing || !_showing->CanClose(Engine::Time::RealNow())) return false;
    Finish();
    return true;
}

bool Manager::CloseNow() {
    if (!_showing) return false;
    Finish();
    return true;
}

void Manager::Finish() {
    AdFormat format = _showing->format;
    _showing.reset();
    Engine::Ui::SetCovered(false);
    Engine::Time::SetScale(_scaleBeneath);
    if (format == AdFormat::Interstitial) {
        _intervalSince = Engine::Time::RealNow();
        Later(0, [this] { InterstitialClosed.Send(); });
    } else {
        // RewardedClosed follows with or without a completion before it, so a listener must take
        // the reward from RewardedCompleted.
        LoadRewarded(0);
        Later(0, [this] { RewardedClosed.Send(); });
    }
}

void Manager::ClickAdvert() {
    if (!_showing) return;
    bool interstitial = _showing->format == AdFormat::Interstitial;
    Later(0, [this, interstitial] {
        if (interstitial) InterstitialClicked.Send();
        else RewardedClicked.Send();
    });
}

void Manager::RestartInterstitialInterval() { _intervalSince = Engine::Time::RealNow(); }

AdView& Manager::CreateAdView(AdSize) {
    if (!_banner) _banner.reset(new AdView(*this));
    return *_banner;
}

// ---- builder ----

ManagerBuilder::ManagerBuilder() {
    // A manager from an earlier runtime is dropped first, so that the settings are read from the
    // file again and not copied from it.
    if (g_manager && g_manager->_run != RunSerial()) g_manager.reset();
    _settings = g_manager ? g_manager->GetSettings() : LoadSettings(SettingsPath());
}

ManagerBuilder& ManagerBuilder::AddMediationExtra(std::string key, std::string value) {
    _extras[std::move(key)] = std::move(value);
    return *this;
}

Manager& ManagerBuilder::Build() {
    if (!g_manager) g_manager = std::make_unique<Manager>(_settings);
    for (auto& [k, v] : _extras) g_manager->_extras[k] = v;
    return *g_manager;
}

Manager* CurrentManager() { return g_manager && g_manager->_run == RunSerial() ? g_manager.get() : nullptr; }
void SetClosesByItself(bool on) { g_closesByItself = on; }
bool ClosesByItself() { return g_closesByItself; }
void Shutdown() { g_manager.reset(); }

}  // namespace AdSdk
