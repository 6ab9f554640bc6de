// Playing scripts against small scenes: taps, clocks, input, expectations and their failures.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Demo.h"
#include "ScriptPlay.h"
#include "platform/engine/Gamepad.h"
#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiCanvasGroup.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"

using namespace Engine;

namespace {

// Plays short text scripts against small scenes, without a window, and checks the resulting
// status, the failure line, the frame clock and what the game reads of its input. A test builds a
// scene in a Harness and hands text to Play, which parses it, runs it on the harness's runtime and
// returns the status with the error text. The scene has to be built before the first play. A
// second play on the same harness goes on from there: frames, held keys, prefs and the scene carry
// over.
Engine::UiButton& AddButton(Scene& s, const std::string& name, Rect r) {
    auto& o = s.CreateObject(name);
    o.Add<UiRect>(r);
    o.Add<UiImage>();
    return o.Add<UiButton>();
}

// A "Plus" button that counts its clicks on the "Count" label, and buttons that cannot be
// tapped: hidden, not interactable, under a cover.
void CounterScene(Scene& s) {
    auto& label = s.CreateObject("Count");
    label.Add<UiRect>(Rect{100, 300, 200, 60}).catchesPointer = false;
    // The listener below outlives this function, so it takes a copy of this Ref rather than a
    // reference to the local.
    Ref<UiText> text = &label.Add<UiText>("0");
    AddButton(s, "Plus", {100, 100, 200, 80}).onClick.AddListener([text] {
        // The label itself is the counter, so its text must stay a whole number, or std::stoi
        // throws. Two clicks take it from "0" through "1" to "2".
        text->text = std::to_string(std::stoi(text->text) + 1);
    });
    // Hides the object and leaves it in the scene, so that tapping it fails as "hidden" and not as
    // "no object named".
    AddButton(s, "Hidden", {400, 100, 100, 80}).Owner().Hide();
    AddButton(s, "Locked", {600, 100, 100, 80}).interactable = false;
    auto& group = s.CreateObject("Faded");
    // The button inside keeps its own default setting, so a refused tap on InFaded has to come
    // from this parent group.
    group.Add<UiCanvasGroup>().interactable = false;
    auto& inGroup = s.CreateObject("InFaded", &group);
    inGroup.Add<UiRect>(Rect{600, 400, 100, 80});
    inGroup.Add<UiButton>();
    AddButton(s, "Under", {800, 100, 100, 80});
    auto& cover = s.CreateObject("Cover");
    // Spans x 780 to 980 and y 80 to 280, which takes in the whole of Under (800 to 900 by 100 to
    // 180), so no point of that button is left free to tap.
    cover.Add<UiRect>(Rect{780, 80, 200, 200});
    cover.Add<UiImage>();
}

struct Played {
    int status;
    std::string err;
};

// The name "t.script" given to the parser is what the failure lines start with, followed by the
// script line that failed.
Played Play(Harness& h, const std::string& text) {
    App::Script script;
    std::string error;
    // An ASSERT cannot stand here, as it needs a function returning void. A script that does not
    // parse is therefore reported and still goes on to RunScript.
    EXPECT_TRUE(App::ParseScript(text, "t.script", script, error)) << error;
    std::ostringstream err;
    int status = App::RunScript(script, h.runtime(), err);
    return {status, err.str()};
}

// Records what the game would read of the input, frame by frame.
class InputProbe : public Component {
public:
    // Stays true once set, because the script lets the key go before the test looks.
    bool sawSpace = false;
    // -1 stands for "not read yet". A first reading of 0 would be kept too, so the test's 0.5
    // proves that the axis was there from the first frame.
    float firstMouseX = -1;
    Vec2 heldMovement{0};

protected:
    void OnFrame() override {
        sawSpace = sawSpace || Input::KeyHeld(Key::Space);
        if (firstMouseX < 0) firstMouseX = Input::Axis("Mouse X");
        // Sums the movement while the button is down, so that moving the pointer to the start of a
        // drag does not count.
        if (Input::ButtonHeld()) heldMovement += Input::PointerDelta();
    }
};

// Loads the scene "Next" after the given frames.
class LoadAfter : public Component {
public:
    explicit LoadAfter(int f) : frames(f) {}
    int frames;

protected:
    void OnFrame() override {
        // Tests for exactly 0, so the load happens once and later frames count on below it. A
        // start value of 30 loads in the 30th frame; a start value of 0 goes straight to -1 and
        // does not load.
        if (--frames == 0) Runtime::Get().LoadNow("Next");
    }
};

}  // namespace

TEST(ScriptRun, TapsPressTheButtonAndTheLabelFollows) {
    Harness h;
    h.Build(CounterScene);
    // The expect lines take no frames, so the count at the end is the taps' own: three for the
    // first, two for the second, whose pointer is already over the button. "expect hidden" holds
    // for a hidden object and for a name that is not in the scene.
    auto played = Play(h,
                       "expect text Count 0\n"
                       "tap Plus\n"
                       "tap Plus\n"
                       "expect text Count 2\n"
                       "expect shown Plus\n"
                       "expect hidden Hidden\n"
                       "expect hidden NoSuchObject\n"
                       "expect scene Test\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_EQ(played.err, "");
    // The pointer arrives in a frame of its own, then press and release take one frame each.
    EXPECT_EQ(Time::Frame(), 5u);
}

TEST(ScriptRun, TheFirstFailureStopsTheRunAndSaysWhatDiffered) {
    struct Case {
        std::string script;
        std::string failure;
    };
    // The distances come from the object's place in the world, not from its UiRect: Plus has its
    // rect at (100, 100) but stands at (0, 0), and (30, 40) is 50 m from there. Cases with a
    // "frames" line first show that the number in the message follows the failing line.
    const Case cases[] = {
        {"frames 1\nexpect scene Garage", "t.script:2: expected scene Garage, got Test"},
        {"expect text Count 5", "t.script:1: expected text of Count \"5\", got \"0\""},
        {"expect text Plus 5", "t.script:1: expected text of Plus \"5\", got no text on Plus"},
        {"expect text Ghost 5", "t.script:1: expected text of Ghost \"5\", got no object named Ghost"},
        {"expect shown Hidden", "t.script:1: expected Hidden shown, got hidden"},
        {"expect shown Ghost", "t.script:1: expected Ghost shown, got no object named Ghost"},
        {"expect hidden Plus", "t.script:1: expected Plus hidden, got shown"},
        {"expect pref Coins 7", "t.script:1: expected pref Coins 7, got int 5"},
        {"expect pref Mode City", "t.script:1: expected pref Mode City, got text \"Levels\""},
        {"expect pref Missing 1", "t.script:1: expected pref Missing 1, got no such key"},
        {"expect nopref Coins", "t.script:1: expected no pref Coins, got int 5"},
        {"expect log never said", "t.script:1: expected a log line with \"never said\", got none"},
        {"expect near Plus 30 40 10", "t.script:1: expected Plus within 10 m of (30, 40), got (0, 0), 50 m off"},
        {"expect near Hidden 0 0 1", "t.script:1: expected Hidden shown, got no shown object named Hidden"},
        {"expect above Plus 0.5", "t.script:1: expected Plus above 0.5 m, got at 0 m"},
        {"tap Hidden", "t.script:1: tap Hidden: Hidden is hidden"},
        {"tap Locked", "t.script:1: tap Locked: Locked is not interactable"},
        {"tap InFaded", "t.script:1: tap InFaded: InFaded is not interactable"},
        {"tap Under", "t.script:1: tap Under: covered by Cover"},
        {"tap Count", "t.script:1: tap Count: Count has no button"},
        {"tap Ghost", "t.script:1: tap Ghost: no object named Ghost"},
        {"autopilot", "t.script:1: autopilot: no career level or free-drive round is shown"},
        {"frames 2\nuntil scene Garage 0.5", "t.script:2: expected scene Garage within 0.5 s, got Test"},
    };
    for (const auto& c : cases) {
        Harness h;
        h.prefs().WriteInt("Coins", 5);
        h.prefs().WriteText("Mode", "Levels");
        h.Build(CounterScene);
        // The added last line is a marker: had the run gone on past the failure, the time scale
        // would be 0 instead of 1.
        auto played = Play(h, c.script + "\ntimescale 0\n");
        EXPECT_EQ(played.status, App::ScriptFailed) << c.script;
        // Compares the whole error text, so a second message after the first failure would show up
        // here.
        EXPECT_EQ(played.err, c.failure + "\n") << c.script;
        EXPECT_EQ(Time::Scale(), 1.f) << "nothing after the failure ran: " << c.script;
    }
}

TEST(ScriptRun, UntilSceneRunsFramesUntilTheSceneIsActive) {
    Harness h;
    h.Register("Next", [](Scene&) {});
    // The load comes in frame 30, half a second in at 60 frames a second, well within the script's
    // limit of 1 s.
    h.Build([](Scene& s) { s.CreateObject("loader").Add<LoadAfter>(30); });
    auto played = Play(h, "until scene Next 1\nexpect scene Next\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_EQ(Time::Frame(), 30u) << "no frame runs once the scene is there";
}

TEST(ScriptRun, WaitCountsRealSecondsAndGameTimeFollowsTheScale) {
    Harness h;
    h.Build([](Scene&) {});
    // The second wait runs at time scale 0 and still ends after 30 frames, which it could not do
    // if it counted game time.
    auto played = Play(h, "timescale 0.5\nwait 1\ntimescale 0\nwait 0.5\ntimescale 1\nframes 6\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_EQ(Time::Frame(), 60u + 30u + 6u);
    EXPECT_NEAR(Time::RealNow(), 1.6, 1e-9);
    // 1 s at half speed gives 0.5, the stopped half second gives nothing, and 6 frames at full
    // speed give 0.1.
    EXPECT_NEAR(Time::Now(), 0.5 + 0.1, 1e-9);
}

TEST(ScriptRun, KeysAxesAndDragsReachTheInput) {
    Harness h;
    InputProbe* probe = nullptr;
    h.Build([&](Scene& s) { probe = &s.CreateObject("probe").Add<InputProbe>(); });
    // The one frame between down and up is what lets the probe see the key and the axis. Both are
    // back at rest before the drag starts.
    auto played = Play(h, "key space down\naxis Mouse X 0.5\nframes 1\nkey space up\naxis Mouse X 0\ndrag 0.25 -0.1\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_TRUE(probe->sawSpace);
    EXPECT_EQ(probe->firstMouseX, 0.5f);
    // A drag is given in fractions of the canvas, so 0.25 is a quarter of its width. The tolerance
    // allows for rounding when the movement is summed over frames.
    EXPECT_NEAR(probe->heldMovement.x, 0.25f * CanvasWidth, 1e-3);
    EXPECT_NEAR(probe->heldMovement.y, -0.1f * CanvasHeight, 1e-3);
    EXPECT_FALSE(Input::ButtonHeld()) << "the drag lets go";
}

// Headless keys drive as the window's do: W throttles over a third of a second and rests when
// let go, Escape clicks the shown pause button.
TEST(ScriptRun, KeysDriveTheAxesAndEscapePausesAsInTheWindow) {
    Harness h;
    int pauses = 0;
    h.Build([&](Scene& s) {
        AddButton(s, "PauseButton", {1180, 640, 80, 60}).onClick.AddListener([&] { ++pauses; });
    });
    auto played = Play(h, "key w down\nframes 10\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_NEAR(Input::Axis("Vertical"), 0.5f, 1e-5) << "10 frames of 1/60 s at 3 a second";
    // W is still down from the play before. The 20 further frames make 30 in all, more than the 20
    // it takes to reach full throttle, so the axis falls to 0 from the top.
    played = Play(h, "frames 20\nkey w up\nkey escape down\nframes 1\nkey escape up\nframes 1\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_EQ(Input::Axis("Vertical"), 0) << "let go, at rest at once";
    EXPECT_EQ(pauses, 1);
}

// Fingers, the pad and the menus' focus from a script.
TEST(ScriptRun, TouchesThePadAndTheFocusReachTheGame) {
    Harness h;
    h.Build(CounterScene);
    // With the screen as large as the canvas, a touch's fractions turn into canvas units without
    // further scaling.
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    // Nothing has the focus in a fresh scene. The failed play leaves the scene as it was, so the
    // next one can go on with it.
    auto played = Play(h, "focus tap\n");
    EXPECT_EQ(played.err, "t.script:1: focus tap: no button has the focus\n");
    played = Play(h, "focus next\nexpect focus Plus\nfocus tap\nexpect text Count 1\nfocus previous\nexpect focus Plus\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;

    played = Play(h, "touch 2 down 0.5 0.25\nframes 1\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    // Has to stop the test when it fails, since the next lines read the first touch.
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].id, 2);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(CanvasWidth * 0.5f, CanvasHeight * 0.25f));
    played = Play(h, "touch 2 up 0.5 0.25\nframes 2\n");
    EXPECT_TRUE(Input::Touches().empty());

    // Pad input needs "pad connect" first; without it the line fails and is not silently dropped.
    played = Play(h, "pad axis righttrigger 1\n");
    EXPECT_EQ(played.status, App::ScriptFailed);
    EXPECT_EQ(played.err, "t.script:1: pad axis: no pad is connected (use pad connect)\n");
    played = Play(h, "pad connect\npad axis righttrigger 1\npad button a down\nframes 1\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    // The trigger feeds the same axis as W, but reaches 1 within a single frame where the key
    // takes a third of a second.
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 1);
    EXPECT_TRUE(Engine::Pad::Held(Engine::PadButton::A));
    played = Play(h, "pad disconnect\nframes 1\n");
    EXPECT_FALSE(Engine::Pad::Connected());

}

TEST(ScriptRun, AScreenshotWithoutWindowIsSkippedWithAWarning) {
    Harness h;
    h.Build([](Scene&) {});
    // The last line would fail if it ran, as the active scene is not Elsewhere. The pass shows
    // that "quit" ends the script there and counts as success.
    auto played = Play(h, "screenshot shot.png\nexpect log t.script:1: screenshot shot.png skipped: no window\nquit\nexpect scene Elsewhere\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
}

TEST(ScriptRun, TheAutopilotDrivesBetweenFramesUntilItIsDone) {
    // The runner makes a step function, which is called again between frames for as long as it
    // answers Driving. On Failed, the text it put in "failure" becomes the end of the script's
    // failure line.
    App::SetAutopilotRunner([](Runtime&) -> App::AutopilotStep {
        return [](std::string& failure) {
            if (Time::Frame() < 3) return App::AutopilotState::Driving;
            if (Prefs().Exists("Crash")) {
                failure = "the car left the road";
                return App::AutopilotState::Failed;
            }
            return App::AutopilotState::Done;
        };
    });
    Harness h;
    h.Build([](Scene&) {});
    auto played = Play(h, "autopilot\n");
    EXPECT_EQ(played.status, App::ScriptPassed) << played.err;
    EXPECT_EQ(Time::Frame(), 3u);
    // The pref switches the step from Done to Failed. The clock already stands at frame 3, so the
    // second play fails on its first step.
    h.prefs().WriteInt("Crash", 1);
    played = Play(h, "autopilot\n");
    EXPECT_EQ(played.status, App::ScriptFailed);
    EXPECT_EQ(played.err, "t.script:1: autopilot: the car left the road\n");
}

TEST(ScriptRun, ARunThatStopsEarlyFailsWhereItWas) {
    Harness h;
    h.Build([](Scene&) {});
    App::Script script;
    std::string error;
    ASSERT_TRUE(App::ParseScript("frames 1\nwait 5\nexpect scene Test\n", "t.script", script, error));
    std::ostringstream err;
    App::ScriptRun run(script, h.runtime(), err);
    for (int i = 0; i < 10 && run.Tick(); ++i) h.Frames(1);
    EXPECT_FALSE(run.Over());
    EXPECT_EQ(run.Finish(), App::ScriptFailed);
    EXPECT_EQ(run.Failure(), "t.script:2: the run ended here (the game quit or the window closed)");
}

TEST(ScriptRun, PrefsCompareAsTheirStoredType) {
    struct Case {
        PrefValue stored;
        std::string expected;
        bool holds;
    };
    // Ints must match as whole numbers, so "5.0" does not hold for 5. Floats match by value:
    // "0.10" and "1e-1" give the same float as 0.1, while 0.1000001 is already a different one.
    // "nan" has to hold although NaN never equals itself. Text must match in case and spaces, and
    // a stored text "5" is matched as text.
    const Case cases[] = {
        {std::int32_t{5}, "5", true},
        {std::int32_t{5}, "5.0", false},
        {std::int32_t{5}, "6", false},
        {std::int32_t{-3}, "-3", true},
        {0.1f, "0.1", true},
        {0.1f, "0.10", true},
        {0.1f, "1e-1", true},
        {0.1f, "0.1000001", false},
        {0.1f, "0.2", false},
        {std::nanf(""), "nan", true},
        {std::string("Levels"), "Levels", true},
        {std::string("Levels"), "levels", false},
        {std::string("5"), "5", true},
        {std::string("Free drive"), "Free drive", true},
        {std::string(""), "", true},
    };
    for (const auto& c : cases) {
        Harness h;
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Picks the write by the stored type, so that the pref is kept as int, float or text.
            // The branches are constexpr because a value of one type need not compile in the calls
            // for the others.
            if constexpr (std::is_same_v<T, std::int32_t>) h.prefs().WriteInt("K", v);
            else if constexpr (std::is_same_v<T, float>) h.prefs().WriteFloat("K", v);
            else h.prefs().WriteText("K", v);
        }, c.stored);
        h.Build([](Scene&) {});
        auto played = Play(h, "expect pref K " + c.expected + "\n");
        // Compares pass or fail with what the case expects, so the cases that must not hold are
        // checked as strictly as those that must.
        EXPECT_EQ(played.status == App::ScriptPassed, c.holds) << c.expected << ": " << played.err;
    }
}
