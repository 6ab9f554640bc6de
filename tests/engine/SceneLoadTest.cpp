// Loading scenes at once and in the background; what survives a scene change.
#include <gtest/gtest.h>

#include "platform/engine/Event.h"
#include "testing/Harness.h"
#include "platform/engine/Log.h"

using namespace Engine;

namespace {

// The event is static and outlives every scene, so a handler left in it would point to a destroyed
// component. Subscriber therefore removes in OnDestroyed exactly what it added in OnCreated.
struct Channel {
    static inline Event<> OnPing;
};

// Shared by the tests of one process, so a test that reads it sets it to 0 first.
int g_destroyed = 0;

class Subscriber : public Component {
public:
    void Ping() {}

protected:
    void OnCreated() override { Channel::OnPing.Subscribe<&Subscriber::Ping>(this); }
    void OnDestroyed() override {
        Channel::OnPing.Unsubscribe<&Subscriber::Ping>(this);
        ++g_destroyed;
    }
};

void Register(Harness& h) {
    h.Register("A", [](Scene& s) { s.CreateObject("in A").Add<Subscriber>(); });
    h.Register("B", [](Scene& s) { s.CreateObject("in B").Add<Subscriber>(); });
}

}  // namespace

TEST(SceneLoad, LoadNowSwitchesAtTheEndOfTheFrameAndUnknownNamesKeepTheScene) {
    g_destroyed = 0;
    Harness h;
    Register(h);
    h.runtime().Start("A");
    // The result tells only that the name is registered; the switch itself waits for the end of
    // the frame, so A is still active on the next line.
    EXPECT_TRUE(h.runtime().LoadNow("B"));
    EXPECT_EQ(h.runtime().ActiveSceneName(), "A");
    h.Frames(1);
    EXPECT_EQ(h.runtime().ActiveSceneName(), "B");
    EXPECT_EQ(g_destroyed, 1);

    EXPECT_FALSE(h.runtime().LoadNow("Nowhere"));
    h.Frames(1);
    EXPECT_EQ(h.runtime().ActiveSceneName(), "B");
    EXPECT_TRUE(Log::Contains("Nowhere"));
}

TEST(SceneLoad, BackgroundLoadWaitsForActivationAndAllowingTwiceIsHarmless) {
    Harness h;
    Register(h);
    h.runtime().Start("A");
    auto load = h.runtime().LoadInBackground("B");
    ASSERT_TRUE(load);
    h.Frames(5);
    // Done means loaded, not switched: A stays active until activation is allowed.
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(h.runtime().ActiveSceneName(), "A");
    load->AllowActivation();
    load->AllowActivation();
    h.Frames(1);
    EXPECT_EQ(h.runtime().ActiveSceneName(), "B");
    // A second switch to B would leave the name the same, so the generation is compared instead.
    int generation = h.runtime().SceneGeneration();
    load->AllowActivation();
    h.Frames(3);
    EXPECT_EQ(h.runtime().SceneGeneration(), generation);
}

TEST(SceneLoad, NoChannelHoldsAHandlerOfADestroyedScene) {
    Harness h;
    Register(h);
    h.runtime().Start("A");
    EXPECT_EQ(Channel::OnPing.Count(), 1u);
    h.runtime().LoadNow("B");
    h.Frames(1);
    EXPECT_EQ(Channel::OnPing.Count(), 1u);  // only B's
    auto* b = h.scene().FindByName("in B")->Get<Subscriber>();
    // A count of 1 would also fit a handler left over from A with B's missing, so the instances
    // themselves are compared.
    for (auto* p : Harness::SubscribedInstances()) EXPECT_EQ(p, b);
}
