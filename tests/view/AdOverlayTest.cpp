// The window's advert card takes the player's presses: not the one that opened it, every later
// one, even though the scene beneath hears none of them.
#include "view/AdOverlay.h"

#include <gtest/gtest.h>

#include "platform/adsdk/Manager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Input.h"
#include "support/AdSdkFixture.h"
#include "testing/Harness.h"

using namespace Engine;

TEST(AdOverlay, ThePressThatOpensARewardedAdvertIsNotAClickOnIt) {
    AdSdkTest::FreshSdk sdk;
    Harness h;
    AdSdk::ManagerBuilder builder;
    AdSdk::Manager& m = builder.Build();
    int clicks = 0;
    m.RewardedClicked.Subscribe(Delegate<void()>::From([&] { ++clicks; }));
    h.AdvanceReal(0.2);
    ASSERT_TRUE(m.IsRewardedReady());
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    Input::FeedPointer({640, 360});  // the middle of the card, where a button may lie beneath

    // A quick tap: down and up between two frames; its click shows the advert in that frame.
    Input::FeedButton(true);
    Input::FeedButton(false);
    h.Frames(1);
    m.ShowRewarded();
    View::TakeAdvertPresses();
    h.Frames(2);
    EXPECT_EQ(clicks, 0);

    // The next tap is the card's, though the scene beneath hears nothing.
    Input::FeedButton(true);
    h.Frames(1);
    EXPECT_FALSE(Input::ButtonWentDown()) << "the scene's input is muted under the advert";
    View::TakeAdvertPresses();
    Input::FeedButton(false);
    h.Frames(2);
    EXPECT_EQ(clicks, 1);
}
