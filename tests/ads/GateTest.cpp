/*
 * Drives a rewarded gate through its life with the advert's outcome raised by hand: locked at
 * first, its key written once an advert completes, then open at later scene loads. Load wires the
 * gate, the coordinator and the fake controller together in a new scene; a test then calls WatchAd
 * and makes the controller report what happened. The preference store belongs to the harness, so
 * it outlives repeated calls of Load, while the gate and controller pointers change with each.
 */
#include "ads/RewardedConstraint.h"

#include <gtest/gtest.h>

#include <regex>

#include "FakeController.h"
#include "testing/Harness.h"

namespace {

using Ravelo::Ads::AdInitializator;
using Ravelo::Ads::RewardedConstraint;

// A scene with the transition object (fake controller) and one gate whose event counts.
class Gate : public ::testing::Test {
protected:
    void Load() {
        h.Build([&](Engine::Scene& s) {
            auto& obj = AdsTest::AddTransition(s);
            controller = &obj.Add<AdsTest::FakeController>();
            auto& coordinator = obj.Add<AdInitializator>();
            gate = &s.CreateObject("Gate").Add<RewardedConstraint>();
            gate->_hash = Hash;
            gate->_adInitializator = &coordinator;
            // Added while the scene is being built, so that an event fired during the gate's start
            // is counted too.
            gate->_adWatchFinished.AddListener([this] { ++fired; });
        });
        h.Frames(1);
    }
    static constexpr const char* Hash = "3f2b8c1e-0d4a-4e6f-9b7a-1c2d3e4f5a6b";
    Engine::Harness h;
    AdsTest::FakeController* controller = nullptr;
    RewardedConstraint* gate = nullptr;
    int fired = 0;
};

TEST_F(Gate, FreshIsLockedAndFiresNothing) {
    Load();
    EXPECT_FALSE(gate->IsUnlocked());
    EXPECT_FALSE(gate->GetValue());
    EXPECT_EQ(fired, 0);
}

TEST_F(Gate, ACompletedAdvertFiresThenUnlocksForGoodAndEverySceneLoadFiresOnce) {
    Load();
    bool keyWrittenWhenFired = true;
    // The flag starts as true, so the check below also fails if this listener is never called.
    gate->_adWatchFinished.AddListener([&] { keyWrittenWhenFired = gate->GetValue(); });
    gate->WatchAd();
    EXPECT_EQ(controller->Count("ShowRewarded"), 1);
    controller->RaiseRewardedCompleted();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(keyWrittenWhenFired) << "the event fires before the key is written";
    EXPECT_EQ(h.prefs().ReadInt(Hash), 1);
    for (int load = 1; load <= 2; ++load) {
        // The counter is shared by the gates of all loads; the second pass shows that firing at a
        // load does not use up the key.
        fired = 0;
        Load();
        EXPECT_EQ(fired, 1) << "scene load " << load;
        EXPECT_TRUE(gate->IsUnlocked());
    }
}

TEST_F(Gate, AnAdvertClosedOrFailedUnlocksNothing) {
    Load();
    gate->WatchAd();
    controller->RaiseRewardedClosed();
    // A completion that comes after the close, or after the failed show below, must find no
    // request still waiting for it.
    controller->RaiseRewardedCompleted();
    gate->WatchAd();
    controller->RaiseRewardedShowFailed();
    controller->RaiseRewardedCompleted();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(h.prefs().Exists(Hash));
}

TEST_F(Gate, WatchFinishedUnlocksSilentlyUntilTheNextLoad) {
    Load();
    // Called directly, this writes the key without raising the event, so listeners first hear of
    // it at the next load.
    gate->WatchFinished();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(gate->GetValue());
    Load();
    EXPECT_EQ(fired, 1);
}

TEST(GateHash, IsAFreshGuidPerGate) {
    RewardedConstraint a, b;
    // regex_match needs the whole string to fit: 32 lower-case hex digits and 4 hyphens.
    EXPECT_TRUE(std::regex_match(a._hash, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << a._hash;
    EXPECT_NE(a._hash, b._hash);
}

}  // namespace
