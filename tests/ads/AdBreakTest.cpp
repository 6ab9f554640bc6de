/*
 * Drives the countdown, the placeholder formatting, the timed advert break and the pop-up window
 * through a harness whose clock the tests advance by hand. The two fixtures build a small scene
 * and keep plain pointers into it, so a test calls Start before it touches them. The break is
 * checked by its warning panel and by the calls a fake controller recorded, the pop-up by its
 * label, its circle and a shared event. The break runs on real seconds and the pop-up on game
 * seconds, hence the different advance calls.
 */
#include "ads/AdBreak.h"

#include <gtest/gtest.h>

#include "FakeController.h"
#include "ads/AdBreakPopUp.h"
#include "ads/AdsEvents.h"
#include "level/GameUIEvents.h"
#include "testing/Harness.h"
#include "platform/engine/Log.h"

namespace {

using namespace Ravelo::Ads;
using Ravelo::Ads::AdInitializator;

// A component to run routines on.
class Host final : public Engine::Component {};

// A report carries the seconds left after a second has passed, so a count of 3 reports 2, 1 and 0
// and the starting 3 is not among them.
TEST(CountDown, ReportsEachSecondDownToZeroThenFinishes) {
    Engine::Harness h;
    Host* host = nullptr;
    h.Build([&](Engine::Scene& s) { host = &s.CreateObject("Host").Add<Host>(); });
    CountDown countdown;
    std::vector<int> reports;
    int finished = 0;
    countdown.StartCountdown(*host, 3, [&](int s) { reports.push_back(s); }, [&] { ++finished; });
    // 2.9 s stops just short of the third second; the 0.2 s below crosses it, bringing the 0 and
    // the finish together.
    h.AdvanceReal(2.9);
    EXPECT_EQ(reports, (std::vector<int>{2, 1})) << "real seconds run while game time stands still";
    EXPECT_EQ(finished, 0);
    h.AdvanceReal(0.2);
    EXPECT_EQ(reports, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(finished, 1);

    // The same countdown object is used again, and finished carries on from 1, so 2 means one more
    // finish.
    reports.clear();
    countdown.StartCountdown(*host, 0, [&](int s) { reports.push_back(s); }, [&] { ++finished; });
    EXPECT_EQ(finished, 2) << "no seconds: finished at once, with no report";
    EXPECT_TRUE(reports.empty());
}

TEST(CountDown, DoAfterDelayRunsOnTheMainThreadAtALaterFrameOrAtOnceForNoDelay) {
    Engine::Harness h;
    h.Build([](Engine::Scene&) {});
    CountDown countdown;
    int ran = 0;
    // Without a delay the action runs inside the call, so the returned task is complete before a
    // frame has passed.
    auto now = countdown.DoAfterDelay(0, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(now.IsCompleted());
    int stage = 0;
    auto later = countdown.DoAfterDelay(0.5, [&] { stage = Engine::Time::Stage(); });
    h.AdvanceReal(0.4);
    EXPECT_FALSE(later.IsCompleted());
    h.AdvanceReal(0.2);
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_EQ(stage, 5) << "inside a frame, from the main thread's queue";
    // An exception from an action run at once does not escape the call; it is kept in the task as
    // its fault.
    auto faulted = countdown.DoAfterDelay(0, [] { throw std::runtime_error("no"); });
    EXPECT_TRUE(faulted.IsFaulted());
}

TEST(CompositeFormat, PlaceholderAndBraces) {
    EXPECT_EQ(FormatComposite("{0}", 5), "5");
    EXPECT_EQ(FormatComposite("Advert in {0}", 12), "Advert in 12");
    // Doubled braces stand for literal ones: the text reads as {{, then {0}, then }}, which gives
    // {3}.
    EXPECT_EQ(FormatComposite("{{{0}}}", 3), "{3}");
}

// The garage's break: the transition object with a fake controller, and the break beside it.
class Break : public ::testing::Test {
protected:
    // Wires the scene and runs one frame. The break's fields are set inside the build callback, so
    // they are in place before that frame.
    void Start(int interval, int warn, float delay = 1, bool ready = true) {
        h.Build([&](Engine::Scene& s) {
            auto& obj = AdsTest::AddTransition(s);
            controller = &obj.Add<AdsTest::FakeController>();
            controller->interstitialReady = ready;
            auto& coordinator = obj.Add<AdInitializator>();
            coordinator._showInterstitial = true;
            panel = &s.CreateObject("AdWarnPanel");
            label = &panel->Add<Engine::UiText>();
            adBreak = &s.CreateObject("AdBreak").Add<AdBreak>();
            adBreak->_adInitializator = &coordinator;
            adBreak->_adWarnPanel = panel;
            adBreak->_adWarnText = label;
            adBreak->_adWarnTemplate = "Advert in {0}";
            adBreak->_secondsInterval = interval;
            adBreak->_secondsToDisplayAdWarn = warn;
            adBreak->_initialDelay = delay;
        });
        h.Frames(1);
    }
    // Counts the show requests the fake recorded.
    int Shows() const { return controller->Count("ShowInterstitial"); }
    Engine::Harness h;
    AdsTest::FakeController* controller = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::UiText* label = nullptr;
    AdBreak* adBreak = nullptr;
};

// With a delay of 1 s and an interval of 10 s the breaks fall at about 11 s and 21 s. The checks
// stand half a second off the whole seconds, so a frame more or less does not change them.
TEST_F(Break, WarnsInTheLastSecondsAndShowsAnAdvertEveryInterval) {
    Start(10, 3);
    EXPECT_FALSE(panel->IsSelfShown());
    h.AdvanceReal(1 + 6.5);  // the delay, then 6 s: 4 left
    EXPECT_FALSE(panel->IsSelfShown());
    EXPECT_GE(controller->Count("LoadInterstitial"), 1) << "loaded during the interval, ready by its end";
    h.AdvanceReal(1);  // 3 left
    EXPECT_TRUE(panel->IsSelfShown());
    EXPECT_EQ(label->text, "Advert in 3");
    // Now at 11.5 s, half a second into the second interval: the advert was asked for at 11 s, and
    // the label keeps its last text until the next report.
    h.AdvanceReal(3);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(label->text, "Advert in 0") << "the new interval says nothing in its first second";
    // At 12.5 s the new interval has reported 9 s left, which is above the warning's 3, so the
    // panel goes.
    h.AdvanceReal(1);
    EXPECT_FALSE(panel->IsSelfShown());
    // This reaches 21.5 s, past the second interval's end.
    h.AdvanceReal(9);
    EXPECT_EQ(Shows(), 2);
}

// A warning that counts down to no advert is a broken promise: with none ready there is none,
// and the break waits for the next interval.
TEST_F(Break, WithNoAdvertReadyItWarnsOfNothingAndWaitsForTheNext) {
    Start(10, 3, 1, false);
    // 666 frames of 1/60 s make 11.1 s, just past the first break at 11 s. Stepping frame by frame
    // catches a panel that would flash up between two longer advances.
    for (int i = 0; i < 60 * 11 + 6; ++i) {  // the delay, the first interval, its break
        h.AdvanceReal(1.0 / 60);
        ASSERT_FALSE(panel->IsSelfShown()) << i;
    }
    EXPECT_EQ(Shows(), 0);
    controller->interstitialReady = true;
    // The next interval warns in its last seconds and ends in an advert.
    int frames = 0;
    while (!panel->IsSelfShown() && frames++ < 60 * 10) h.AdvanceReal(1.0 / 60);
    // The loop above stops at the first frame with the panel up, so the label must still hold the
    // warning's first number.
    EXPECT_EQ(label->text, "Advert in 3");
    EXPECT_EQ(Shows(), 0);
    h.AdvanceReal(3.2);
    EXPECT_EQ(Shows(), 1);
}

// A case of interval and warning length. With both flags false the panel must be seen shown and
// hidden during the run.
struct PanelRule {
    const char* name;
    int interval, warn;
    bool alwaysShown, neverShown;
};
// Found by GoogleTest through the type's namespace, so a failure prints the case's name instead of
// its raw bytes.
void PrintTo(const PanelRule& r, std::ostream* os) { *os << r.name; }
class Panel : public Break, public ::testing::WithParamInterface<PanelRule> {};

TEST_P(Panel, ShowsOnlyWithinTheWarningWindow) {
    auto r = GetParam();
    Start(r.interval, r.warn);
    // The state right after Start counts too, so the always-shown case must have its panel up
    // during the initial delay as well.
    bool everShown = panel->IsSelfShown(), everHidden = !panel->IsSelfShown();
    // 12 s cover the delay of 1 s, two whole intervals of 4 s and 3 s of a third.
    for (int i = 0; i < 60 * 12; ++i) {
        h.AdvanceReal(1.0 / 60);
        everShown |= panel->IsSelfShown();
        everHidden |= !panel->IsSelfShown();
    }
    EXPECT_EQ(everHidden, !r.alwaysShown);
    EXPECT_EQ(everShown, !r.neverShown);
}

// The seconds left run down to 0 and so never reach a warning of -1, while a warning of 4 covers
// the whole interval of 4. The last argument turns the case names into test names.
INSTANTIATE_TEST_SUITE_P(Rules, Panel,
                         ::testing::Values(PanelRule{"WarnCoversTheInterval", 4, 4, true, false},
                                           PanelRule{"NegativeWarnNeverShows", 4, -1, false, true},
                                           PanelRule{"WarnWithinTheInterval", 4, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Break, AnIntervalBelowOneSecondIsRefusedWithAWarning) {
    Start(0, 3);
    EXPECT_TRUE(Engine::Log::Contains("an interval of 0 s is refused"));
    // Five seconds go well past the initial delay, so a break that had started would have had time
    // to load.
    h.AdvanceReal(5);
    EXPECT_EQ(controller->Count("LoadInterstitial"), 0);
}

// The level's ad-break window.
class PopUp : public ::testing::Test {
protected:
    void Start(int value = 3) {
        h.Build([&](Engine::Scene& s) {
            auto& obj = s.CreateObject("AdBreakPopUp");
            label = &obj.Add<Engine::UiText>();
            circle = &obj.Add<Engine::UiImage>();
            popup = &obj.Add<Ravelo::Ads::AdBreakPopUp>();
            popup->_countdown = label;
            popup->_circle = circle;
            popup->_countdownValue = value;
        });
        h.Frames(1);
        // The same delegate object is kept as a member, because TearDown needs it to remove this
        // subscription.
        Ravelo::Ads::AdsEvents::OnShowInterstitial.Subscribe(counter);
    }
    // The event is static and outlives the fixture; left subscribed, it would call into a
    // destroyed test.
    void TearDown() override { Ravelo::Ads::AdsEvents::OnShowInterstitial.Unsubscribe(counter); }
    bool Shown() { return popup->Owner().IsSelfShown(); }

    Engine::Harness h;
    Engine::UiText* label = nullptr;
    Engine::UiImage* circle = nullptr;
    Ravelo::Ads::AdBreakPopUp* popup = nullptr;
    int sent = 0;
    Engine::Delegate<void()> counter = Engine::Delegate<void()>::From([this] { ++sent; });
};

// Checks fall at 0.5, 1.05, 2.05 and 3.05 game seconds. The circle empties once a second, so it is
// about half full at the first; the tolerance leaves room for the frame steps.
TEST_F(PopUp, CountsThreeTwoOneWithAnEmptyingCircleThenAsksForAnAdvertAndHides) {
    Start();
    EXPECT_FALSE(Shown()) << "hidden once its scene started";
    Ravelo::Game::GameUIEvents::SendShowAdBrake();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->text, "3");
    h.AdvanceGame(0.5);
    EXPECT_NEAR(circle->fillAmount, 0.5f, 0.05f);
    h.AdvanceGame(0.55);
    EXPECT_EQ(label->text, "2");
    h.AdvanceGame(1);
    EXPECT_EQ(label->text, "1");
    EXPECT_EQ(sent, 0);
    h.AdvanceGame(1);
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(PopUp, HiddenEarlyItSendsNothingAndPausedItWaits) {
    Start();
    Ravelo::Game::GameUIEvents::SendShowAdBrake();
    Engine::Time::SetScale(0);
    h.AdvanceReal(5);
    EXPECT_EQ(label->text, "3") << "game seconds stand still while paused";
    Engine::Time::SetScale(1);
    Ravelo::Game::GameUIEvents::SendHideAdBrake();
    // Five seconds exceed the count of 3, so a countdown that survived the hiding would have sent
    // its request by now.
    h.AdvanceGame(5);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(sent, 0);
}

// No time is advanced after the window is asked for, so the sending and hiding must both happen
// inside that call.
TEST_F(PopUp, NoCountSendsAndHidesAtOnce) {
    Start(0);
    Ravelo::Game::GameUIEvents::SendShowAdBrake();
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(Shown());
}

}  // namespace
