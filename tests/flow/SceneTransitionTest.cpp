/*
 * Follows a scene switch from the closing trigger, through the load that waits in the background,
 * to the activation and the opening animation of the next scene. The static SceneTransition calls
 * act on whichever transition is current, so each test first builds a scene and runs a frame to
 * start it. The tests also cover a gate that may allow the activation early, a second switch
 * during the first, and switches with no transition left.
 */
#include "flow/SceneTransition.h"

#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "testing/Harness.h"
#include "platform/engine/Log.h"

namespace {

using namespace Ravelo::Scenes;
using FlowTest::AnimatorOf;

class Transition : public ::testing::Test {
protected:
    Transition() {
        h.Register("Garage", [](Engine::Scene& s) { FlowTest::AddTransition(s); });
        h.Register("City", [](Engine::Scene& s) { FlowTest::AddTransition(s); });
    }

    // The first scene of the run; the gate, when wanted, sits beside the transition.
    FlowTest::FakeGate* StartFirstScene(bool withGate) {
        FlowTest::FakeGate* gate = nullptr;
        // The gate goes on the same object as the transition, because it finds the transition
        // through its own owner.
        h.Build([&](Engine::Scene& s) {
            auto& obj = FlowTest::AddTransition(s);
            if (withGate) gate = &obj.Add<FlowTest::FakeGate>();
        }, "First");
        h.Frames(1);
        // Null when no gate was asked for; otherwise valid only until the first scene is replaced.
        return gate;
    }

    const std::string& SceneName() { return h.runtime().ActiveSceneName(); }

    Engine::Harness h;
};

enum class Arrival { FirstScene, Switch, Quick };

struct Opening {
    const char* name;
    Arrival arrival;
    int fired;  // times "SceneOpening" fires in the scene arrived at
};
void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

class OpeningAnimation : public Transition, public ::testing::WithParamInterface<Opening> {};

// The closing and opening animations come as a pair: SwitchScene plays both, while
// SwitchSceneQuickly and the first scene of a run play no opening. The static flag must read false
// afterwards in all three cases, or a later scene would open with an animation it should not have.
TEST_P(OpeningAnimation, FiresOnlyAfterAClosingAnimation) {
    auto [name, arrival, expected] = GetParam();
    StartFirstScene(false);
    if (arrival == Arrival::Switch) SceneTransition::SwitchScene(SceneEnum::Garage);
    if (arrival == Arrival::Quick) SceneTransition::SwitchSceneQuickly(SceneEnum::Garage);
    if (arrival != Arrival::FirstScene) {
        ASSERT_TRUE(h.FramesUntil([&] { return SceneName() == "Garage"; }, 120));
    }
    h.Frames(60);
    EXPECT_EQ(AnimatorOf(h.scene()).TimesFired(SceneTransition::SceneOpeningTrigger), expected);
    EXPECT_FALSE(SceneTransition::ShouldPlayOpeningAnimation()) << "consumed by the scene that opened";
}

INSTANTIATE_TEST_SUITE_P(Arrivals, OpeningAnimation,
                         ::testing::Values(Opening{"FirstScene", Arrival::FirstScene, 0},
                                           Opening{"Switch", Arrival::Switch, 1},
                                           Opening{"SwitchQuickly", Arrival::Quick, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transition, SceneActivatesOnlyWhenTheClosingAnimationIsOver) {
    StartFirstScene(false);
    auto& first = h.scene();
    SceneTransition::SwitchScene(SceneEnum::City);
    EXPECT_EQ(AnimatorOf(first).TimesFired(SceneTransition::SceneClosingTrigger), 1);
    auto load = SceneTransition::Current()->_loadingSceneOperation;
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->Name(), "City");

    // The closing clip raises its event at 0.5 s. This stops at 0.4 s, when the load is done but
    // held back; the next 0.15 s reach 0.55 s, past the event, and the scene activates.
    h.AdvanceGame(FlowTest::ClosingSeconds - 0.1);
    EXPECT_TRUE(load->IsDone()) << "the scene loads while the animation plays";
    EXPECT_FALSE(load->ActivationAllowed());
    EXPECT_EQ(SceneName(), "First");
    h.AdvanceGame(0.15);
    EXPECT_EQ(SceneName(), "City");
}

// With no advert the coordinator allows the activation and then the transition allows it again;
// with an advert showing the scene activates beneath it. Either way: one activation.
class WithGate : public Transition, public ::testing::WithParamInterface<bool> {};

TEST_P(WithGate, ActivatesTheNewSceneOnce) {
    auto* gate = StartFirstScene(true);
    gate->adReady = GetParam();
    // The counter lives in the test because the gate is destroyed with the first scene, before the
    // count is read.
    int requests = 0;
    gate->requests = &requests;
    // The generation is compared rather than the name alone, since a second activation of "Garage"
    // would leave the name the same.
    const int generation = h.runtime().SceneGeneration();
    SceneTransition::SwitchScene(SceneEnum::Garage);
    ASSERT_TRUE(h.FramesUntil([&] { return SceneName() == "Garage"; }, 60));
    EXPECT_EQ(requests, 1);
    h.Frames(1);
    // The coordinator's late call when its advert closes finds no pending load.
    SceneTransition::Current()->AllowSceneActivation();
    h.Frames(60);
    EXPECT_EQ(h.runtime().SceneGeneration(), generation + 1);
    EXPECT_EQ(SceneName(), "Garage");
}

INSTANTIATE_TEST_SUITE_P(AdvertReady, WithGate, ::testing::Bool());

TEST_F(Transition, SecondSwitchWhilePendingIsIgnored) {
    StartFirstScene(false);
    auto& first = h.scene();
    SceneTransition::SwitchScene(SceneEnum::Garage);
    h.Frames(5);
    SceneTransition::SwitchScene(SceneEnum::City);
    EXPECT_EQ(AnimatorOf(first).TimesFired(SceneTransition::SceneClosingTrigger), 1);
    // The pending load must still be the first one: the second call neither replaces it nor fires
    // the closing trigger again.
    EXPECT_EQ(SceneTransition::Current()->_loadingSceneOperation->Name(), "Garage");
    ASSERT_TRUE(h.FramesUntil([&] { return SceneName() == "Garage"; }, 60));
    // Runs well past the switch, so a "City" request that had been queued instead of dropped would
    // show.
    h.Frames(120);
    EXPECT_EQ(SceneName(), "Garage");
}

// The static current transition never dangles: once its scene is gone it reads empty and a
// switch does nothing but warn.
TEST_F(Transition, SwitchWithoutACurrentTransitionDoesNothing) {
    StartFirstScene(false);
    ASSERT_NE(SceneTransition::Current(), nullptr);
    // Replaces the first scene with one that has no transition, so nothing takes over as the
    // current one.
    h.Build([](Engine::Scene& s) { s.CreateObject("Nothing"); }, "Bare");
    h.Frames(1);
    EXPECT_EQ(SceneTransition::Current(), nullptr);

    SceneTransition::SwitchScene(SceneEnum::Garage);
    h.Frames(120);
    EXPECT_EQ(SceneName(), "Bare");
    EXPECT_TRUE(Engine::Log::Contains("no scene transition"));
}

TEST_F(Transition, DestroyedTransitionReadsEmpty) {
    StartFirstScene(false);
    // Here the scene stays and only the object goes, so the static pointer has to be cleared by
    // the transition's own destruction and not by a scene change.
    h.scene().Destroy(*h.scene().FindByName("Transition"));
    h.Frames(1);
    EXPECT_EQ(SceneTransition::Current(), nullptr);
    SceneTransition::SwitchScene(SceneEnum::Garage);
    h.Frames(60);
    EXPECT_EQ(SceneName(), "First");
}

}  // namespace
