/*
 * Exercises the advert manager from building it through loading, showing and closing adverts to
 * the banner and the blocking of input. The sdk fixture puts the settings in place, Build returns
 * the manager, and the harness moves real time on so that loads finish and adverts run out.
 * Requests act at once on the screen and the time scale, but their events arrive in a later frame,
 * so tests run at least one frame before they compare what a Recorder has noted.
 */
#include "platform/adsdk/Manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/Harness.h"
#include "platform/engine/Time.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "support/AdSdkFixture.h"

namespace {

// Records every event of the manager and the banner, in order, with the frame it came in.
class Recorder {
public:
    // The delegates hold this recorder's address, so it must stay in place for as long as events
    // can arrive. The two failure events get delegates of their own because their reason becomes
    // part of the note.
    explicit Recorder(AdSdk::Manager& m) {
        m.InterstitialOpening.Subscribe(Add<const AdSdk::AdMetadata*>("i-opening"));
        m.InterstitialShown.Subscribe(Add<>("i-shown"));
        m.InterstitialFailedToShow.Subscribe(Engine::Delegate<void(const std::string&)>::From(
            [this](const std::string& why) { Note("i-failed:" + why); }));
        m.InterstitialClosed.Subscribe(Add<>("i-closed"));
        m.RewardedOpening.Subscribe(Add<const AdSdk::AdMetadata*>("r-opening"));
        m.RewardedShown.Subscribe(Add<>("r-shown"));
        m.RewardedFailedToShow.Subscribe(Engine::Delegate<void(const std::string&)>::From(
            [this](const std::string& why) { Note("r-failed:" + why); }));
        m.RewardedCompleted.Subscribe(Add<>("r-completed"));
        m.RewardedClosed.Subscribe(Add<>("r-closed"));
    }
    std::vector<std::string> events;
    // Filled in step with events, so frames[0] belongs to events[0] as long as neither list is
    // cleared alone.
    std::vector<std::uint64_t> frames;

private:
    // A... are the argument types of the event; the delegate must match them but ignores the
    // values and notes only the name.
    template <class... A>
    Engine::Delegate<void(A...)> Add(std::string name) {
        return Engine::Delegate<void(A...)>::From([this, name](A...) { Note(name); });
    }
    void Note(std::string e) {
        EXPECT_EQ(Engine::Time::Stage(), 5) << e << " arrives in the frame, on the main thread's queue";
        events.push_back(std::move(e));
        frames.push_back(Engine::Time::Frame());
    }
};

class Sdk : public ::testing::Test {
protected:
    // The sdk member is declared before the harness, so these settings are in place before the
    // harness exists and before any Build.
    explicit Sdk(const std::string& settings = AdSdkTest::QuickSettings()) : sdk(settings) {}
    AdSdk::Manager& Build() {
        AdSdk::ManagerBuilder b;
        b.AddMediationExtra("FB_dp", "");
        return b.Build();
    }
    AdSdkTest::FreshSdk sdk;
    Engine::Harness h;
};

TEST_F(Sdk, OneManagerKeepsTheExtrasAndLoadsAfterTheLoadTime) {
    auto& m = Build();
    EXPECT_EQ(&Build(), &m) << "a repeated initialisation gets the running manager";
    EXPECT_EQ(m.MediationExtras(), (std::map<std::string, std::string>{{"FB_dp", ""}}));
    m.LoadInterstitial();
    // The quick settings' load time lies between the two checks: nothing is ready after 0.05 s,
    // both kinds are after 0.15 s. The rewarded advert was never asked for here.
    h.AdvanceReal(0.05);
    EXPECT_FALSE(m.IsInterstitialReady());
    EXPECT_FALSE(m.IsRewardedReady());
    h.AdvanceReal(0.1);
    EXPECT_TRUE(m.IsInterstitialReady());
    EXPECT_TRUE(m.IsRewardedReady()) << "the SDK keeps a rewarded advert loaded by itself";
}

TEST_F(Sdk, InterstitialOpensCoversTheUiAndClosesByItself) {
    auto& m = Build();
    Recorder r(m);
    m.LoadInterstitial();
    h.AdvanceReal(0.2);
    auto frame = Engine::Time::Frame();
    // A scale other than 1 shows that the close brings back the former value instead of setting
    // normal speed.
    Engine::Time::SetScale(0.5f);
    m.ShowInterstitial();
    EXPECT_TRUE(Engine::Ui::IsCovered());
    EXPECT_EQ(Engine::Time::Scale(), 0) << "the game beneath stands still";
    EXPECT_TRUE(r.events.empty()) << "events come at a later frame than the request";
    // Opening and shown are delivered in the same frame, in this order.
    h.Frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"i-opening", "i-shown"}));
    EXPECT_GT(r.frames[0], frame);
    h.AdvanceReal(1.0);
    EXPECT_EQ(r.events.back(), "i-closed");
    EXPECT_FALSE(Engine::Ui::IsCovered());
    EXPECT_EQ(Engine::Time::Scale(), 0.5f);
    EXPECT_FALSE(m.IsInterstitialReady()) << "a shown advert is used up until the next load";
}

TEST_F(Sdk, RewardedClosedEarlyEarnsNothingAndWatchedToTheEndCompletesFirst) {
    auto& m = Build();
    Recorder r(m);
    h.AdvanceReal(0.2);
    m.ShowRewarded();
    h.AdvanceReal(0.2);
    // Close refuses with false until the skip time is over: too early at 0.2 s, allowed at 0.6 s.
    EXPECT_FALSE(m.Close()) << "no close button before the advert may be skipped";
    h.AdvanceReal(0.4);
    EXPECT_TRUE(m.Close());
    h.Frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"r-opening", "r-shown", "r-closed"}));

    // Clears the first show's events so that the second sequence can be compared whole.
    r.events.clear();
    h.AdvanceReal(0.2);
    ASSERT_TRUE(m.IsRewardedReady()) << "loaded again after the close";
    m.ShowRewarded();
    // Long enough for the advert to play to its end and close by itself; the completion has to
    // come before the close.
    h.AdvanceReal(2.1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"r-opening", "r-shown", "r-completed", "r-closed"}));
}

TEST_F(Sdk, InTheWindowAnAdvertWaitsForItsCloseButton) {
    // Set before the manager is built. With it off, an advert that has ended stays on screen, so
    // ten seconds bring the completion but no close.
    AdSdk::SetClosesByItself(false);
    auto& m = Build();
    Recorder r(m);
    h.AdvanceReal(0.2);
    m.ShowRewarded();
    h.AdvanceReal(10);
    EXPECT_EQ(r.events, (std::vector<std::string>{"r-opening", "r-shown", "r-completed"}));
    ASSERT_NE(m.Current(), nullptr);
    EXPECT_TRUE(m.Current()->completed);
    // A close after the completion adds only the closed event; the reward is not reported a second
    // time or taken back.
    EXPECT_TRUE(m.Close());
    h.Frames(1);
    EXPECT_EQ(r.events.back(), "r-closed");
}

TEST_F(Sdk, ShowsThatCannotHappenFailWithAReason) {
    auto& m = Build();
    Recorder r(m);
    m.ShowInterstitial();
    h.Frames(1);
    m.LoadInterstitial();
    h.AdvanceReal(0.2);
    m.ShowInterstitial();
    // The rewarded advert has had time to load as well, so the refusal comes from the interstitial
    // on screen and not from a missing advert.
    m.ShowRewarded();
    h.Frames(1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"i-failed:no advert is loaded", "i-opening", "i-shown",
                                                  "r-failed:another advert is on screen"}));
}

class SdkWithInterval : public Sdk {
protected:
    // The leading comma joins this field to those that QuickSettings already writes into the JSON.
    SdkWithInterval() : Sdk(AdSdkTest::QuickSettings(", \"interstitialIntervalSeconds\": 10")) {}
};

TEST_F(SdkWithInterval, NoInterstitialWithinTheIntervalOfTheLastOneOrOfARestart) {
    auto& m = Build();
    m.LoadInterstitial();
    h.AdvanceReal(0.2);
    EXPECT_TRUE(m.IsInterstitialReady()) << "the first one of a run may show at once";
    // The loaded advert is kept; being ready also needs the interval to be over. Counted from
    // here, 9.9 s is too early and 10.1 s is enough.
    m.RestartInterstitialInterval();
    EXPECT_FALSE(m.IsInterstitialReady());
    h.AdvanceReal(9.9);
    EXPECT_FALSE(m.IsInterstitialReady());
    h.AdvanceReal(0.2);
    EXPECT_TRUE(m.IsInterstitialReady());
}

class SdkWithoutFill : public Sdk {
protected:
    SdkWithoutFill()
        : Sdk(AdSdkTest::QuickSettings(", \"fillRate\": 0, \"failureReasons\": [\"Timeout\", \"NetworkError\"]")) {}
};

TEST_F(SdkWithoutFill, NothingLoadsAndTheBannerFailsWithTheAssetsReasons) {
    auto& m = Build();
    auto& banner = m.CreateAdView(AdSdk::AdSize::Banner);
    // Asking again for the same size gives the existing banner, so its subscriptions and state are
    // shared.
    EXPECT_EQ(&m.CreateAdView(AdSdk::AdSize::Banner), &banner);
    std::vector<std::string> reasons;
    // Kept in a variable because the same delegate is needed to unsubscribe. It refers to the
    // local list of reasons, so it has to be removed before the test returns.
    auto failed = Engine::Delegate<void(AdSdk::AdView&, AdSdk::FailureReason)>::From(
        [&](AdSdk::AdView&, AdSdk::FailureReason why) { reasons.emplace_back(AdSdk::Name(why)); });
    banner.Failed.Subscribe(failed);
    banner.SetActive(true);
    m.LoadInterstitial();
    h.AdvanceReal(11);
    EXPECT_FALSE(m.IsInterstitialReady());
    EXPECT_FALSE(m.IsRewardedReady());
    EXPECT_FALSE(banner.IsVisible());
    ASSERT_EQ(reasons.size(), 3u) << "at the load and at two refreshes";
    // Which of the two reasons a failure gets is left open, so either is accepted.
    for (auto& r : reasons) EXPECT_TRUE(r == "Timeout" || r == "NetworkError") << r;
    banner.Failed.Unsubscribe(failed);
}

TEST_F(Sdk, BannerLiesAtTheTopCentreAtTheStandardSize) {
    auto& banner = Build().CreateAdView(AdSdk::AdSize::Banner);
    banner.SetPosition(AdSdk::AdPosition::TopCenter);
    auto r = banner.CanvasRect();
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 50);
    // The canvas has y growing upwards: a banner at the top has its upper edge, y + h, at the
    // canvas height, and its middle, x + 160, at half the width.
    EXPECT_EQ(r.x + r.w / 2, Engine::CanvasWidth / 2);
    EXPECT_EQ(r.y + r.h, Engine::CanvasHeight);
    banner.SetActive(true);
    // Being active is not enough to be visible, the banner has to load first. Switching it off
    // hides it without waiting for a frame.
    h.AdvanceReal(0.2);
    EXPECT_TRUE(banner.IsVisible());
    banner.SetActive(false);
    EXPECT_FALSE(banner.IsVisible());
}

}  // namespace

namespace {

// A button of the scene under a full-screen advert: neither the pointer nor the keys reach it.
TEST_F(Sdk, AnAdvertOnScreenLetsNoPressOrKeyThrough) {
    int clicks = 0;
    h.Build([&](Engine::Scene& s) {
        auto& o = s.CreateObject("Button");
        // The button fills the canvas, so a press anywhere would click it if the advert let the
        // press through.
        o.Add<Engine::UiRect>(Engine::Rect{0, 0, Engine::CanvasWidth, Engine::CanvasHeight});
        o.Add<Engine::UiButton>().onClick.AddListener([&] { ++clicks; });
    });
    auto& m = Build();
    h.AdvanceReal(0.2);
    m.ShowRewarded();
    Engine::Input::SetScreenSize({1280, 720});
    // The middle of the 1280 by 720 screen; the frame that follows lets the UI take in the
    // pointer's place before the button goes down.
    Engine::Input::FeedPointer({640, 360});
    h.Frames(1);
    // A press and its release each get a frame, which makes a full click and a full stroke of
    // Enter.
    for (bool down : {true, false}) {
        Engine::Input::FeedButton(down);
        Engine::Input::FeedKey(Engine::Key::Enter, down);
        h.Frames(1);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Engine::Ui::IsPointerOverUi());
}

}  // namespace
