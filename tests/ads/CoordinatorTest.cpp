/*
 * Runs the advert coordinator against a fake controller that logs calls by name, and compares that
 * log, the callbacks and the pending scene load with what is expected. Start has to come first in
 * a test, since it builds the scene and fills the controller and coordinator pointers. Control
 * then goes both ways: the tests call the coordinator and read what reached the controller, or
 * they raise a callback slot on the fake and read how the coordinator reacted. The load from
 * PendingSwitch shows whether a step let the next scene through.
 */
#include "ads/AdInitializator.h"

#include <gtest/gtest.h>

#include "FakeController.h"
#include "ads/AdsEvents.h"
#include "testing/Harness.h"

namespace {

using Ravelo::Ads::AdInitializator;
using Ravelo::Scenes::SceneEnum;
using Ravelo::Scenes::SceneTransition;

// The transition object as the scenes build it: transition, controller and coordinator.
class Coordinator : public ::testing::Test {
protected:
    // The switches are set inside the build, before the first frame, because the start-up calls
    // already depend on them: with showBanner false the log begins with Initialize and HideBanner
    // instead of Initialize and ShowBanner.
    void Start(bool showBanner, bool showInterstitial) {
        h.Register("Garage", [](Engine::Scene& s) { AdsTest::AddTransition(s); });
        h.Build([&](Engine::Scene& s) {
            auto& obj = AdsTest::AddTransition(s);
            controller = &obj.Add<AdsTest::FakeController>();
            coordinator = &obj.Add<AdInitializator>();
            coordinator->_showBanner = showBanner;
            coordinator->_showInterstitial = showInterstitial;
        });
        h.Frames(1);
    }
    // A switch whose closing animation has not ended yet: its load waits for a release.
    std::shared_ptr<Engine::SceneLoad> PendingSwitch() {
        // Needs Start to have run, as that creates the current transition. No frame runs between
        // the switch and the return, so the closing clip's event at 0.5 s cannot fire and release
        // the load.
        SceneTransition::SwitchScene(SceneEnum::Garage);
        return SceneTransition::Current()->_loadingSceneOperation;
    }

    Engine::Harness h;
    // Both pointers are null until Start and point at components of the scene object, so the
    // fixture must not delete them.
    AdsTest::FakeController* controller = nullptr;
    AdInitializator* coordinator = nullptr;
};

// One row of the table of switch against readiness: shown is true only where allowed and ready
// both are.
struct InterstitialCase {
    const char* name;
    bool allowed, ready;
    bool shown;  // the result, and whether a show was asked for
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; failures then print the row's name instead of its bytes.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class TryShowInterstitial : public Coordinator, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(TryShowInterstitial, LoadsAlwaysCallsBackOnceAndReleasesTheSceneWhenNothingShows) {
    auto c = GetParam();
    Start(true, c.allowed);
    controller->interstitialReady = c.ready;
    auto load = PendingSwitch();
    // Drops the calls made at start-up, so the counts below belong to TryShowInterstitial alone.
    controller->calls.clear();
    int callbacks = 0;
    bool releasedBeforeCallback = false;
    bool result = coordinator->TryShowInterstitial([&] {
        ++callbacks;
        // Samples the load while the callback runs; reading it only after the call could not tell
        // which of the two came first.
        releasedBeforeCallback = load->ActivationAllowed();
    });
    EXPECT_EQ(result, c.shown);
    EXPECT_EQ(controller->Count("LoadInterstitial"), 1);
    EXPECT_EQ(controller->Count("IsReadyInterstitial"), 1);
    EXPECT_EQ(controller->Count("ShowInterstitial"), c.shown ? 1 : 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(releasedBeforeCallback) << "the callback runs before the activation is released";
    // With nothing to show, the scene is released at once. With an advert showing, the load stays
    // held until the advert closes or fails, which InterstitialEnd covers.
    EXPECT_EQ(load->ActivationAllowed(), !c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TryShowInterstitial,
                         ::testing::Values(InterstitialCase{"OffAndReady", false, true, false},
                                           InterstitialCase{"OffNotReady", false, false, false},
                                           InterstitialCase{"OnNotReady", true, false, false},
                                           InterstitialCase{"OnAndReady", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level's ad break asks over the adverts channel at the end of its countdown.
TEST_P(TryShowInterstitial, TheLevelsAdBreakRequestShowsWhatTryShowWouldAndLetsNoSceneThrough) {
    auto c = GetParam();
    Start(true, c.allowed);
    controller->interstitialReady = c.ready;
    auto load = PendingSwitch();
    controller->calls.clear();
    // Goes through the static event channel, not the coordinator pointer, so this also proves that
    // the coordinator listens after its first frame.
    Ravelo::Ads::AdsEvents::SendShowInterstitial();
    EXPECT_EQ(controller->Count("LoadInterstitial"), 1);
    EXPECT_EQ(controller->Count("ShowInterstitial"), c.shown ? 1 : 0);
    EXPECT_FALSE(load->ActivationAllowed()) << "the transition's own end releases it";
}

// One script of requests and controller events. Each c or x adds one to restarts, even with no
// request pending, while f adds none: "Axc" pays nobody but restarts twice.
struct RewardedCase {
    const char* name;
    const char* steps;  // A, B: a request paying the first or second callback; c completed, x closed, f failed
    bool ready;
    int paidFirst, paidSecond, restarts;
};
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class Rewarded : public Coordinator, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(Rewarded, PaysOnlyACompletedPendingRequestOnce) {
    // Not ready: the request is dropped without a word.
    auto c = GetParam();
    Start(true, false);
    controller->rewardedReady = c.ready;
    int first = 0, second = 0;
    // Plays the steps in order; a letter without a case below would be skipped silently.
    for (const char* s = c.steps; *s; ++s) {
        switch (*s) {
        case 'A':
            coordinator->ShowRewarded([&] { ++first; });
            // A request is pending only if the controller was ready when it was made.
            EXPECT_EQ(coordinator->IsRewardedPending(), c.ready);
            break;
        case 'B': coordinator->ShowRewarded([&] { ++second; }); break;
        case 'c': controller->RaiseRewardedCompleted(); break;
        case 'x': controller->RaiseRewardedClosed(); break;
        case 'f': controller->RaiseRewardedShowFailed(); break;
        }
    }
    EXPECT_EQ(first, c.paidFirst);
    EXPECT_EQ(second, c.paidSecond);
    EXPECT_EQ(controller->Count("RestartInterstitialInterval"), c.restarts);
    // This is why each row has to end its request: "ABc" replaces the first callback with the
    // second, and c then clears that one.
    EXPECT_FALSE(coordinator->IsRewardedPending()) << "every case ends its request";
}

INSTANTIATE_TEST_SUITE_P(Cases, Rewarded,
                         ::testing::Values(RewardedCase{"Completed", "Ac", true, 1, 0, 1},
                                           RewardedCase{"CompletedTwice", "Acc", true, 1, 0, 2},
                                           RewardedCase{"ClosedBeforeCompleted", "Axc", true, 0, 0, 2},
                                           RewardedCase{"CompletedThenClosed", "Acx", true, 1, 0, 2},
                                           RewardedCase{"FailedToShow", "Afc", true, 0, 0, 1},
                                           RewardedCase{"SecondRequestReplacesTheFirst", "ABc", true, 0, 1, 1},
                                           RewardedCase{"NotReady", "Ac", false, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coordinator, BannerFollowsTheSceneSwitchAroundFullScreenAdverts) {
    Start(true, true);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"Initialize", "ShowBanner"}));
    controller->calls.clear();
    controller->RaiseInterstitialOpened();
    controller->RaiseInterstitialClosed();
    controller->RaiseRewardedShown();
    controller->RaiseRewardedClosed();
    // The whole list is compared, so order counts too: the banner returns before the interval
    // restarts, and only the rewarded advert's close restarts it.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"HideBanner", "ShowBanner", "HideBanner", "ShowBanner",
                                                           "RestartInterstitialInterval"}));
}

TEST_F(Coordinator, BannerSwitchOffHidesItAtStartAndNeverShowsIt) {
    Start(false, true);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"Initialize", "HideBanner"}));
    controller->calls.clear();
    // Tries three ways that would otherwise bring the banner back: a failed interstitial, a closed
    // rewarded advert and a direct request.
    controller->RaiseInterstitialShowFailed();
    controller->RaiseRewardedClosed();
    coordinator->ShowBanner();
    EXPECT_EQ(controller->Count("ShowBanner"), 0);
    coordinator->HideBanner();
    EXPECT_EQ(controller->Count("HideBanner"), 1) << "the interface's hide acts whatever the switch";
}

// The parameter picks how the advert ends: true for a failed show, false for a close. Both must
// have the same effects.
class InterstitialEnd : public Coordinator, public ::testing::WithParamInterface<bool> {};

TEST_P(InterstitialEnd, ReleasesThePendingSceneRaisesItsEventAndShowsTheBanner) {
    Start(true, true);
    int ended = 0;
    // Kept in a variable because Unsubscribe at the end needs the same delegate that was
    // subscribed.
    auto handler = Engine::Delegate<void()>::From([&] { ++ended; });
    coordinator->InterstitialEnded.Subscribe(handler);
    auto load = PendingSwitch();
    controller->calls.clear();
    if (GetParam()) controller->RaiseInterstitialShowFailed();
    else controller->RaiseInterstitialClosed();
    EXPECT_TRUE(load->ActivationAllowed());
    EXPECT_EQ(ended, 1);
    // An exact match, so neither ending may restart the interstitial interval.
    EXPECT_EQ(controller->calls, std::vector<std::string>{"ShowBanner"});
    coordinator->InterstitialEnded.Unsubscribe(handler);
}

INSTANTIATE_TEST_SUITE_P(FailedOrClosed, InterstitialEnd, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Failed" : "Closed"); });

}  // namespace
