// The component life cycle and the order of a frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "testing/Harness.h"
#include "platform/engine/Template.h"

using namespace Engine;

namespace {

// One record for all probes, in the order of the calls, so a single comparison checks the order
// across objects as well as within one.
std::vector<std::string> g_calls;

// Each hook writes its entry before it runs its callback, so whatever the callback sets off stands
// after the entry that caused it.
class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    // Optional, and skipped while empty. Each gets the probe itself, so a callback can reach its
    // object and scene without capturing them.
    std::function<void(Probe&)> onCreated, onStarted, onFrame;

protected:
    void OnCreated() override { g_calls.push_back(name + ".created"); if (onCreated) onCreated(*this); }
    void OnEnabled() override { g_calls.push_back(name + ".enabled"); }
    void OnStarted() override { g_calls.push_back(name + ".started"); if (onStarted) onStarted(*this); }
    void OnFrame() override { g_calls.push_back(name + ".frame"); if (onFrame) onFrame(*this); }
    void OnDisabled() override { g_calls.push_back(name + ".disabled"); }
    void OnDestroyed() override { g_calls.push_back(name + ".destroyed"); }
};

// Hands over the record and leaves it empty, so each comparison covers only what happened since
// the last call.
std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

// Starts every case with an empty record, also when the cases share one process.
struct Lifecycle : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
};
using Frame = Lifecycle;

}  // namespace

TEST_F(Lifecycle, EveryComponentIsCreatedAndEnabledBeforeAnyStartThenStartPrecedesFrame) {
    Harness h;
    h.Build([](Scene& s) {
        auto& a = s.CreateObject("a");
        a.Add<Probe>("a1");
        a.Add<Probe>("a2");
        s.CreateObject("b", &a).Add<Probe>("b");
        s.CreateObject("c").Add<Probe>("c");
    });
    // Building already creates and enables, one component at a time and not all created first. The
    // child b comes after both components of its parent and before the next root, c.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a1.created", "a1.enabled", "a2.created", "a2.enabled", "b.created",
                                                "b.enabled", "c.created", "c.enabled"}));
    h.Frames(1);
    auto calls = Take();
    // Has to stop the test on failure, since the loops below index up to 7.
    ASSERT_EQ(calls.size(), 8u);
    // Checks only that four starts come before four frames, not the order of the components within
    // either group.
    for (int i = 0; i < 4; ++i) EXPECT_NE(calls[i].find(".started"), std::string::npos) << calls[i];
    for (int i = 4; i < 8; ++i) EXPECT_NE(calls[i].find(".frame"), std::string::npos) << calls[i];
}

TEST_F(Lifecycle, HiddenObjectsAreNotCreatedUntilShown) {
    Harness h;
    Probe* hidden = nullptr;
    h.Build([&](Scene& s) {
        auto& hider = s.CreateObject("hider");
        auto& target = s.CreateObject("target");
        hidden = &target.Add<Probe>("t");
        // Hiding an object that comes later in scene order keeps it from being created.
        hider.Add<Probe>("h").onCreated = [&target](Probe&) { target.Hide(); };
    });
    EXPECT_EQ(Take(), (std::vector<std::string>{"h.created", "h.enabled"}));
    // Showing creates and enables at once, with no frame between, and hiding below disables just
    // as directly without destroying.
    hidden->Owner().Show();
    EXPECT_EQ(Take(), (std::vector<std::string>{"t.created", "t.enabled"}));
    hidden->Owner().Hide();
    EXPECT_EQ(Take(), (std::vector<std::string>{"t.disabled"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameChildrenIncluded) {
    Harness h;
    // These references turn empty when their targets are destroyed, which the end of the test
    // checks; plain pointers would be left dangling.
    Ref<Probe> child;
    Ref<SceneObject> parent;
    h.Build([&](Scene& s) {
        auto& p = s.CreateObject("p");
        parent = &p;
        // The probe destroys its own object while its hook is still running, which works because
        // the removal waits for the end of the frame.
        p.Add<Probe>("p").onFrame = [](Probe& self) { self.GetScene().Destroy(self.Owner()); };
        child = &s.CreateObject("c", &p).Add<Probe>("c");
    });
    h.Frames(1);
    // The record was not emptied after the build, so it also holds the creation entries. Only the
    // last four entries are compared.
    auto calls = Take();
    // Started and frame first; destruction last: disabled for all, then destroyed for all.
    std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"p.disabled", "c.disabled", "p.destroyed", "c.destroyed"}));
    EXPECT_FALSE(child);
    EXPECT_FALSE(parent);
}

TEST_F(Lifecycle, ObjectsMadeFromATemplateDuringAFrameAreCreatedAtOnceAndStartInTheSamePass) {
    Harness h;
    Template t("car", [](SceneObject& root) { root.Add<Probe>("car"); });
    h.Build([&](Scene& s) {
        s.CreateObject("spawner").Add<Probe>("spawner").onStarted = [&t](Probe& self) {
            self.GetScene().Instantiate(t, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
            // Written as soon as the call returns. Standing between "car.enabled" and
            // "car.started", it shows that creation happens inside Instantiate while the start
            // waits for the running pass to get there.
            g_calls.push_back("after instantiate");
        };
    });
    // Drops the spawner's own creation entries, so the next comparison begins with the start pass.
    Take();
    h.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawner.started", "car.created", "car.enabled", "after instantiate",
                                                "car.started", "spawner.frame", "car.frame"}));
    EXPECT_EQ(h.scene().FindByName("car")->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(Lifecycle, TemplateAnswersWhatItCarriesWithoutRunningAnything) {
    Template t("car", [](SceneObject& root) { root.Add<Probe>("proto"); });
    EXPECT_TRUE(t.Carries<Probe>());
    EXPECT_FALSE(t.Carries<Camera>());
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    Harness h;
    Probe* p = nullptr;
    h.Build([&](Scene& s) {
        p = &s.CreateObject("a").Add<Probe>("a");
        // Disabling the component is not hiding its object: it is still created, and only
        // enabling, start and frame are held back.
        p->SetEnabled(false);
    });
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.created"}));
    h.Frames(2);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.enabled", "a.started", "a.frame"}));

    // Enabled, then hidden before its first start pass: it starts when shown again, once.
    Probe& b = h.scene().CreateObject("b").Add<Probe>("b");
    // An object added to a running scene is created and enabled at once, so this hide adds
    // "b.disabled" before any start pass has seen it.
    b.Owner().Hide();
    h.Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.created", "b.enabled", "b.disabled", "a.frame", "a.frame"}));
    b.Owner().Show();
    h.Frames(2);
    // The second enabling leads to the one start, and from then on b takes its turn after a in
    // each frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.enabled", "b.started", "a.frame", "b.frame", "a.frame", "b.frame"}));
}

// What a frame hook shows, hides or enables takes effect in the same pass for the components
// after it, and the pass after that calls exactly those shown, enabled and started.
TEST_F(Frame, ChangesMadeDuringThePassReachTheComponentsAfterIt) {
    Harness h;
    Probe *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    h.Build([&](Scene& s) {
        a = &s.CreateObject("a").Add<Probe>("a");
        b = &s.CreateObject("b").Add<Probe>("b");
        c = &s.CreateObject("c").Add<Probe>("c");
        d = &s.CreateObject("d").Add<Probe>("d");
    });
    h.Frames(1);
    b->Owner().Hide();
    Take();
    h.Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.frame", "c.frame", "d.frame"}));
    // The probe a runs first, so both changes reach this very pass: b gets its frame, without a
    // second start since it started in the first frame, and c loses the one it was about to have.
    a->onFrame = [&](Probe&) {
        b->Owner().Show();
        c->SetEnabled(false);
    };
    // The probe d runs last, when a has already had its frame, so hiding a only adds "a.disabled"
    // at the end and shows from the next pass on.
    d->onFrame = [&](Probe&) { a->Owner().Hide(); };
    h.Frames(1);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.frame", "b.enabled", "c.disabled", "b.frame", "d.frame", "a.disabled"}));
    // With the callbacks gone nothing changes during the passes, and a hidden and c disabled leave
    // just b and d.
    a->onFrame = nullptr;
    d->onFrame = nullptr;
    h.Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.frame", "d.frame", "b.frame", "d.frame"}));
    a->Owner().Show();
    c->SetEnabled(true);
    h.Frames(1);
    // Both come back to their old places in scene order, not to the end of the pass, and neither
    // starts again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.enabled", "c.enabled", "a.frame", "b.frame", "c.frame", "d.frame"}));
}

TEST_F(Frame, StepsRunInTheContractOrder) {
    Harness h;
    // Kept apart from the probes' record, because drawing, clicks and routines are steps no probe
    // hook reports.
    std::vector<std::string> order;
    h.runtime().onDraw = [&] { order.push_back("draw"); };
    Probe* shownByClick = nullptr;
    h.Build([&](Scene& s) {
        // A click in the scene's first frame comes after the start pass; what it shows starts
        // in the same frame, before the frame pass.
        auto& button = s.CreateObject("button");
        button.Add<UiRect>(Rect{0, 0, 100, 100});
        button.Add<UiButton>().onClick.AddListener([&] {
            order.push_back("click");
            shownByClick->Owner().Show();
        });
        auto& later = s.CreateObject("later");
        shownByClick = &later.Add<Probe>("later");
        shownByClick->onStarted = [&order](Probe&) { order.push_back("later start"); };
        // Hidden while the scene is built, its probe is neither created nor started until the
        // click shows it.
        later.Hide();
        auto& p = s.CreateObject("a").Add<Probe>("a");
        p.onStarted = [&order](Probe& self) {
            order.push_back("start");
            // The list is passed as an argument, not captured: a coroutine keeps copies of its
            // parameters, while captures live in the lambda object, a temporary that is gone when
            // the routine resumes.
            self.StartRoutine([](std::vector<std::string>* o) -> Routine {
                for (;;) {
                    co_await NextFrame();
                    o->push_back("next-frame routine");
                    co_await EndOfFrame();
                    o->push_back("end-of-frame routine");
                }
            }(&order));
        };
        p.onFrame = [&order](Probe&) { order.push_back("frame"); };
    });
    Input::SetScreenSize({1280, 720});
    Input::FeedPointer({50, 50});
    // Press and release are both fed before the first frame and still make one click in it, with
    // the pointer inside the button's 100 by 100 rectangle.
    Input::FeedButton(true);
    Input::FeedButton(false);
    h.Frames(2);
    // The first frame gives start, click, later start, frame and draw. The routine began waiting
    // in that frame's start pass, so it resumes only in the second: after the frame pass, then
    // once more after the draw.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "click", "later start", "frame", "draw", "frame",
                                               "next-frame routine", "draw", "end-of-frame routine"}));
}

// Components come from the engine's blocks, 16 bytes aligned; one that asks for more gets it.
TEST_F(Lifecycle, ComponentsAreAlignedAsTheirTypesAsk) {
    // Asks for more than the usual 16 bytes, so a block handed out without regard to the type
    // could fail the check on its address.
    struct alignas(64) Wide final : Component {
        float lanes[16] = {};
    };
    Harness h;
    Probe* small = nullptr;
    Wide* wide = nullptr;
    h.Build([&](Scene& s) {
        auto& o = s.CreateObject("o");
        small = &o.Add<Probe>("p");
        wide = &o.Add<Wide>();
    });
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % alignof(Probe), 0u);
    // The 64 repeats the alignment declared on the type above; change both together.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
}
