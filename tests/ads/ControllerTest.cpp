/*
 * Runs the mediation controller against a fresh ad SDK on the harness clock and compares what it
 * logs and which callback slots it calls. The fixture initialises the controller, hooks a counter
 * to each slot under test and notes where the log stands, so a test sees the lines that follow.
 * Adverts load, open and close as time is advanced, which makes the waits part of each check. The
 * tests at the end give the controller stored play figures and check when it lets an interstitial
 * through.
 */
#include "ads/SdkMediationController.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"
#include "platform/engine/Log.h"
#include "support/AdSdkFixture.h"

namespace {

using Ravelo::Ads::SdkMediationController;
using Callback = Ravelo::Ads::IMediationController::Callback;

// Adds a counting handler to a slot the way a client does: read, combine, write back.
#define HOOK(slot, counter) \
    controller->slot(Combine(controller->slot(), Callback(Engine::Delegate<void()>::From([this] { ++counter; }))))

class Controller : public ::testing::Test {
protected:
    // Initialises the controller before hooking the counters; pass false to leave the slots empty.
    void Start(bool hook = true) {
        h.Build([&](Engine::Scene& s) { controller = &s.CreateObject("Ads").Add<SdkMediationController>(); });
        controller->Initialize();
        if (hook) {
            HOOK(InterstitialOpened, opened);
            HOOK(InterstitialShowFailed, interstitialFailed);
            HOOK(InterstitialClosed, interstitialClosed);
            HOOK(RewardedShown, shown);
            HOOK(RewardedShowFailed, rewardedFailed);
            HOOK(RewardedCompleted, completed);
            HOOK(RewardedClosed, rewardedClosed);
        }
        // Taken last, so lines logged during the initialisation stay out of Lines().
        from = Engine::Log::Captured().size();
    }
    // Warnings get a prefix so that one comparison covers level, text and order; an unexpected
    // extra line fails it too.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        auto& all = Engine::Log::Captured();
        for (auto i = from; i < all.size(); ++i)
            out.push_back((all[i].level == Engine::Log::Level::Warning ? "warning: " : "") + all[i].text);
        return out;
    }
    AdSdk::Manager& Sdk() { return *AdSdk::CurrentManager(); }

    // Declared before the harness, so it is destroyed after it and the SDK outlives the scene that
    // uses it.
    AdSdkTest::FreshSdk sdk;
    Engine::Harness h;
    SdkMediationController* controller = nullptr;
    std::size_t from = 0;
    int opened = 0, interstitialFailed = 0, interstitialClosed = 0, shown = 0, rewardedFailed = 0, completed = 0,
        rewardedClosed = 0;
};

TEST_F(Controller, AddsTheOneMediationExtraAndPlacesTheBannerAtTheTopCentre) {
    Start();
    EXPECT_EQ(Sdk().MediationExtras(), (std::map<std::string, std::string>{{"FB_dp", ""}}));
    // The banner object exists as soon as the controller is initialised, before anything asks to
    // show it.
    ASSERT_NE(Sdk().Banner(), nullptr);
    EXPECT_EQ(Sdk().Banner()->Position(), AdSdk::AdPosition::TopCenter);
    EXPECT_FALSE(Sdk().Banner()->IsActive()) << "neither loaded nor shown by the initialisation";
}

TEST_F(Controller, InterstitialReportsItsOpeningAndCloseButNotItsShow) {
    Start();
    controller->LoadInterstitial();
    h.AdvanceReal(0.2);
    ASSERT_TRUE(controller->IsReadyInterstitial());
    controller->ShowInterstitial();
    // 1.1 s is enough for the whole course of the advert, from opening to close.
    h.AdvanceReal(1.1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial ad is opening from the house network, unit interstitial-main",
                                                 "Interstitial is shown", "Interstitial is being closed"}));
    // The showing appears in the log alone, while the opening and the close also reach a slot.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(interstitialFailed, 0);
}

TEST_F(Controller, RewardedReportsItsShowCompletionAndCloseButNotItsOpening) {
    Start();
    // Unlike the interstitial, the rewarded advert is not asked for here; it must be ready 0.2 s
    // after the initialisation without a load call from the test.
    h.AdvanceReal(0.2);
    ASSERT_TRUE(controller->IsReadyRewarded());
    controller->ShowRewarded();
    h.AdvanceReal(2.1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Rewarded ad is opening from the house network, unit rewarded-main",
                                                 "Rewarded is shown", "Rewarded is completed", "Rewarded is closed"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rewardedClosed, 1);
}

TEST_F(Controller, FailuresAreWarningsAndReachTheirSlots) {
    Start();
    // No time has passed since the initialisation, so neither advert has loaded and both shows
    // must fail.
    controller->ShowInterstitial();
    controller->ShowRewarded();
    h.Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"warning: Interstitial is failed to show because of no advert is loaded",
                                                 "warning: Rewarded is failed to show because of no advert is loaded"}));
    EXPECT_EQ(interstitialFailed, 1);
    EXPECT_EQ(rewardedFailed, 1);
}

TEST_F(Controller, EventsWithEmptySlotsOrNoMetadataAreOnlyLogged) {
    Start(false);
    // Events are raised by hand to reach the bare cases: a null argument leaves the log line
    // without its details, and an empty slot must not be called.
    Sdk().InterstitialOpening.Send(nullptr);
    Sdk().InterstitialClicked.Send();
    Sdk().RewardedClicked.Send();
    Sdk().RewardedCompleted.Send();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Interstitial ad is ", "Interstitial is being clicked",
                                                 "Rewarded is being clicked", "Rewarded is completed"}));
}

TEST_F(Controller, BannerEventsAreLogged) {
    Start();
    controller->ShowBanner();
    h.AdvanceReal(0.2);
    Sdk().Banner()->Click();
    h.Frames(1);
    // The failure is sent directly, since this banner did load; the reason's name ends up in the
    // log line.
    Sdk().Banner()->Failed.Send(*Sdk().Banner(), AdSdk::FailureReason::NoFill);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Banner is loaded", "Banner is being clicked",
                                                 "warning: Banner is failed to load because of NoFill"}));
    // Hiding changes the visibility and keeps the banner object, which is read again below.
    controller->HideBanner();
    EXPECT_FALSE(Sdk().Banner()->IsVisible());
}

TEST_F(Controller, NothingReachesADestroyedController) {
    Start();
    h.AdvanceReal(0.2);
    // The advert is still running when its controller is destroyed, so its completion and close
    // come due afterwards, within the 2.1 s below.
    controller->ShowRewarded();
    h.Frames(1);
    h.scene().Destroy(*h.scene().FindByName("Ads"));
    h.Frames(1);
    // Lines and a show reported before the destruction are legitimate, so both the log mark and
    // the counter start again here.
    from = Engine::Log::Captured().size();
    shown = 0;
    h.AdvanceReal(2.1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(shown + completed + rewardedClosed, 0);
    // The pointer is compared by value and not followed, as its object is gone; no event may still
    // list it as a subscriber.
    for (auto* p : Engine::Harness::SubscribedInstances()) EXPECT_NE(p, controller);
}

}  // namespace

// A new player sees no interstitial: not in their first minutes of play, nor before their first
// few finished levels (the settings' figures: 300 s and 3 levels here).
TEST(NewPlayer, SeesNoInterstitialBeforeTheSettingsPlayTimeAndFinishedLevels) {
    struct Case {
        float played;
        int finished;
        bool ready;
    };
    // 299 s with 10 levels fails on time alone and 1000 s with 2 levels on levels alone. 300 s
    // with 3 levels passes, so both limits are inclusive.
    const std::vector<Case> cases{
        {0, 0, false}, {299, 10, false}, {1000, 2, false}, {300, 3, true}, {5000, 40, true},
    };
    for (const Case& c : cases) {
        AdSdkTest::FreshSdk sdk(AdSdkTest::QuickSettings(", \"newPlayerSeconds\": 300, \"newPlayerFinishedLevels\": 3"));
        Engine::Harness h;
        // The figures are stored before the controller exists, so it starts with them.
        h.prefs().WriteFloat("PlaySeconds", c.played);
        h.prefs().WriteInt("FinishedLevels", c.finished);
        SdkMediationController* controller = nullptr;
        h.Build([&](Engine::Scene& s) { controller = &s.CreateObject("Ads").Add<SdkMediationController>(); });
        controller->Initialize();
        controller->LoadInterstitial();
        h.AdvanceReal(0.2);
        // The SDK itself has an advert ready in each case, so a false from the controller comes
        // from its own rule. The 0.2 s of waiting leaves 299 s still short of 300.
        ASSERT_TRUE(AdSdk::CurrentManager()->IsInterstitialReady());
        EXPECT_EQ(controller->IsReadyInterstitial(), c.ready) << c.played << " s, " << c.finished << " levels";
    }
}

// Play time adds up over the scenes and the launches, in the store.
TEST(NewPlayer, PlayTimeCountsOnAndIsSavedWithItsScene) {
    // No level figure is passed and no finished level is stored, so play time alone decides here.
    AdSdkTest::FreshSdk sdk(AdSdkTest::QuickSettings(", \"newPlayerSeconds\": 300"));
    Engine::Harness h;
    h.prefs().WriteFloat("PlaySeconds", 290);
    SdkMediationController* controller = nullptr;
    h.Build([&](Engine::Scene& s) { controller = &s.CreateObject("Ads").Add<SdkMediationController>(); });
    controller->Initialize();
    controller->LoadInterstitial();
    // 290 s stored and 5 s played make 295, still under 300; the next 5.5 s bring 300.5.
    h.AdvanceReal(5);
    EXPECT_FALSE(controller->IsReadyInterstitial());
    h.AdvanceReal(5.5);
    EXPECT_TRUE(controller->IsReadyInterstitial());
    EXPECT_GE(h.prefs().ReadFloat("PlaySeconds"), 300.f) << "saved every few seconds";
    // Building an empty scene replaces the one with the controller, whose pointer must not be used
    // from here on; the store is read instead.
    h.Build([](Engine::Scene&) {});
    h.Frames(1);
    // The stored figure could lag behind the running 300.5 s before; now the remainder must be in
    // it.
    EXPECT_NEAR(h.prefs().ReadFloat("PlaySeconds"), 300.5f, 0.1f) << "and the rest when its scene goes";
}
