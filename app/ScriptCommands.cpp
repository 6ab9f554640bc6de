/*
 * Carries out the playtest commands and holds the table that ties their words, arguments and help
 * text to the functions that play them. The parser fills a ScriptCommand from a row's argument
 * list, so a handler can rely on the ranges and choices its row states and reads the fields that
 * row writes. Handlers feed input or inspect the runtime, suspend with co_await NextFrame{} where
 * the game must advance, and end with true to go on or false to stop the run. Fed input, the time
 * scale and the player's marks outlive a command, so the order of script lines matters.
 */
#include "ScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>

#include "Demo.h"
#include "ScriptCar.h"
#include "ScriptPlay.h"
#include "ScriptWords.h"
#include "platform/adsdk/Manager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "view/Window.h"

namespace App {

namespace {

using namespace ScriptWords;
using Engine::Input;
using Engine::Time;

// The help texts in the table spell out 10 and 30 seconds, so a change to either default has to be
// made there too.
constexpr double DefaultUntilSeconds = 10;
constexpr double DefaultAdSeconds = 30;
// The spans of the commands' numbers. Each is far beyond what a playtest uses and well inside
// the int or float a handler turns it into.
constexpr double MaxFrames = 10'000'000;   // about 46 hours of the fixed step
constexpr double MaxSeconds = 86'400;      // a day
constexpr double MaxFinger = 20;           // fingers 1..20; the mouse is 0
constexpr double MaxScreens = 10;          // screen fractions: ten screens either way
constexpr double MaxAxis = 1'000;          // an axis value (mouse axes move by more than 1)
constexpr double MaxMetres = 100'000;      // a place in the world, or a distance
constexpr double MaxDegrees = 3'600;       // a heading: ten turns either way
// Moves between press and release in a drag, one a frame. The whole distance is divided by it, so
// a larger value makes the drag slower but no longer.
constexpr int DragFrames = 10;
// Sums of 1/60 s steps land a hair either side of whole seconds.
constexpr double ClockSlack = 1e-9;

// ---------------------------------------------------------------- helpers

bool Expected(ScriptPlayer& p, const std::string& what, const std::string& got) {
    // The result is constantly false, so a handler can report the failure and end the run in a
    // single co_return.
    p.Fail("expected " + what + ", got " + got);
    return false;
}

// Names the stored type along with the value, because a mismatch may lie in the type alone: text
// "5" and int 5 would otherwise read alike in the message.
std::string Describe(const Engine::PrefValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + Number(*f);
    // Whatever is neither int nor float is taken to be text; std::get would throw on any other
    // alternative.
    return "text " + Quoted(std::get<std::string>(v));
}

// The stored type decides how the script's text is read, so the script need not name it.
bool PrefMatches(const Engine::PrefValue& v, const std::string& expected) {
    if (auto* i = std::get_if<std::int32_t>(&v)) {
        std::int32_t e = 0;
        // Text that does not read as a 32-bit integer is a mismatch, not an error of its own.
        return ReadWhole(expected, e) && e == *i;
    }
    if (auto* f = std::get_if<float>(&v)) {
        float e = 0;
        // The text covers nan and inf; the number covers other spellings of the same value.
        return Number(*f) == expected || (ReadWhole(expected, e) && e == *f);
    }
    // Text is compared exactly, case and inner spaces included. An empty expectation matches an
    // empty stored text.
    return std::get<std::string>(v) == expected;
}

// Buttons are laid out in canvas units, but the pointer is fed in screen units. The two axes scale
// separately: on a screen twice as wide as the canvas and equally high, x doubles and y stays.
Engine::Vec2 CanvasToScreen(Engine::Vec2 canvas) {
    Engine::Vec2 size = Input::ScreenSize();
    return {canvas.x * size.x / Engine::CanvasWidth, canvas.y * size.y / Engine::CanvasHeight};
}

// The comparison is exact. A pointer that is off by a fraction counts as elsewhere, which costs
// the caller one more frame to move it.
bool PointerAt(Engine::Vec2 screen) { return Input::PointerPosition() == screen; }

// The shown, interactable button named `name` that is topmost at its centre; null after a
// failure that says why.
Engine::UiButton* TapTarget(ScriptPlayer& p, const std::string& name, Engine::Vec2& canvas) {
    // The flags record the furthest stage that any object of this name reached. With one "Play"
    // that has no button and another whose button is hidden, the message says hidden, the nearer
    // miss.
    Engine::UiButton* found = nullptr;
    bool named = false, button = false, shown = false;
    p.Scene().ForEachInOrder([&](Engine::SceneObject& o) {
        // Names need not be unique: the search goes on past unsuitable objects and settles on the
        // first that can be tapped.
        if (found || o.Name() != name) return;
        named = true;
        auto* b = o.Get<Engine::UiButton>();
        if (!b) return;
        button = true;
        if (!o.IsShown()) return;
        shown = true;
        if (Engine::Ui::IsInteractable(*b)) found = b;
    });
    std::string tap = "tap " + name + ": ";
    // Tested before the search result, so an advert is named as the cause even when the button
    // would be missing or hidden as well.
    if (Engine::Ui::IsCovered()) {
        p.Fail(tap + "covered by a full-screen advert (ad wait or ad close first)");
        return nullptr;
    }
    if (!found) {
        p.Fail(tap + (!named    ? "no object named " + name
                      : !button ? name + " has no button"
                      : !shown  ? name + " is hidden"
                                : name + " is not interactable"));
        return nullptr;
    }
    auto* rect = found->Owner().Get<Engine::UiRect>();
    if (!rect) {
        p.Fail(tap + name + " has no rect");
        return nullptr;
    }
    // The centre is both the point tested here and the point the caller presses, so the two cannot
    // disagree.
    canvas = rect->rect.Center();
    // Being interactable is not enough, since another object may lie on top. Without this test the
    // press would go to that object and the script would carry on as if the tap had worked.
    if (Engine::Ui::ButtonAt(p.Scene(), canvas) != found) {
        Engine::SceneObject* cover = Engine::Ui::HitTest(p.Scene(), canvas);
        p.Fail(tap + (cover ? "covered by " + cover->Name() : "its centre does not take the pointer"));
        return nullptr;
    }
    return found;
}

// ---------------------------------------------------------------- handlers

Steps<bool> Frames(ScriptPlayer&, const ScriptCommand& c) {
    // The cast is exact, as the row admits whole numbers up to MaxFrames. With 0 the loop is
    // skipped and the next command plays before any frame runs.
    for (int i = 0; i < static_cast<int>(c.x); ++i) co_await NextFrame{};
    co_return true;
}

Steps<bool> Wait(ScriptPlayer&, const ScriptCommand& c) {
    // Measured on the real clock, so a timescale command does not change how long this lasts. The
    // slack matters here: if sixty steps add up to just under 1 s, a bare comparison would run a
    // 61st frame.
    double until = Time::RealNow() + c.x;
    while (Time::RealNow() < until - ClockSlack) co_await NextFrame{};
    co_return true;
}

Steps<bool> UntilScene(ScriptPlayer& p, const ScriptCommand& c) {
    double start = Time::RealNow();
    // The scene is looked at before the clock, so a scene that becomes active just as the time
    // runs out still passes. With SECONDS 0 this is a single check without a frame.
    while (p.runtime.ActiveSceneName() != c.name) {
        if (Time::RealNow() - start >= c.x - ClockSlack) {
            p.Fail("expected scene " + c.name + " within " + Number(c.x) + " s, got " +
                   p.runtime.ActiveSceneName());
            co_return false;
        }
        co_await NextFrame{};
    }
    co_return true;
}

// Frames until no full-screen advert is on screen (one that is not closed ends after its length
// headless); fails after the given seconds.
Steps<bool> AdWait(ScriptPlayer& p, const ScriptCommand& c) {
    double start = Time::RealNow();
    // The manager is fetched anew after every frame instead of being kept across them. Having none
    // counts as having no advert.
    while (auto* m = AdSdk::CurrentManager()) {
        if (!m->Current()) break;
        // Reached only while an advert is up, so one that ends on the last permitted frame still
        // passes.
        if (Time::RealNow() - start >= c.x - ClockSlack) {
            p.Fail("expected the advert to end within " + Number(c.x) + " s");
            co_return false;
        }
        co_await NextFrame{};
    }
    co_return true;
}

// The close button of the advert on screen, if there is one (whether a change of scene brings an
// interstitial depends on the interval, which a window's clock makes hard to foresee): waits
// until the button appears, then taps it. A rewarded advert closed before its length has passed
// earns nothing.
Steps<bool> AdClose(ScriptPlayer&, const ScriptCommand&) {
    auto* m = AdSdk::CurrentManager();
    // No advert is a pass, so a script can hold this command wherever an advert might come up.
    if (!m || !m->Current()) co_return true;
    // The id ties the wait to this one advert. If it ends by itself or another takes its place,
    // the loop stops and the newcomer is left alone.
    std::uint64_t id = m->Current()->id;
    while (m->Current() && m->Current()->id == id && !m->Close()) co_await NextFrame{};
    // One more frame lets the game react to the closing before the next command looks at it.
    co_await NextFrame{};
    co_return true;
}

Steps<bool> Tap(ScriptPlayer& p, const ScriptCommand& c) {
    Engine::Vec2 canvas{0};
    // TapTarget has already reported the reason, so a second message is not needed here.
    if (!TapTarget(p, c.name, canvas)) co_return false;
    Engine::Vec2 screen = CanvasToScreen(canvas);
    // Arriving first keeps the pointer's jump out of the press frame's mouse axes.
    if (!PointerAt(screen)) {
        // The pointer gets a frame of its own to arrive. A tap therefore takes three frames, or
        // two when the pointer is already in place.
        Input::FeedPointer(screen);
        co_await NextFrame{};
    }
    // Press and release are fed on either side of a frame, so that the game sees the button held
    // for one. Fed together, they would leave no frame with the button down.
    Input::FeedButton(true);
    co_await NextFrame{};
    Input::FeedButton(false);
    // The release also gets its frame, so the next command finds the game after it has handled the
    // tap.
    co_await NextFrame{};
    co_return true;
}

Steps<bool> KeyChange(ScriptPlayer&, const ScriptCommand& c) {
    // No frame runs here. Several key lines in a row take effect in the same frame, and a script
    // holds a key by putting frames or wait between its down and its up.
    Input::FeedKey(c.key, c.down);
    co_return true;
}

Steps<bool> Axis(ScriptPlayer&, const ScriptCommand& c) {
    // Like a key change, this does not run a frame, so several axes can be set for the same one.
    Input::FeedAxis(c.name, static_cast<float>(c.x));
    co_return true;
}

Steps<bool> Drag(ScriptPlayer&, const ScriptCommand& c) {
    Engine::Vec2 size = Input::ScreenSize();
    // Drags start from the middle of the screen, whatever lies there.
    Engine::Vec2 from = size * 0.5f;
    // Fractions become screen units per move. On a screen 1280 wide, drag 0.5 0 gives 640 / 10 =
    // 64 a frame and ends at 640 + 640 = 1280, the right edge.
    Engine::Vec2 step = Engine::Vec2(c.x, c.y) * size / static_cast<float>(DragFrames);
    // The jump to the start happens with the button still up, so it is not part of the drag.
    if (!PointerAt(from)) {
        Input::FeedPointer(from);
        co_await NextFrame{};
    }
    Input::FeedButton(true);
    co_await NextFrame{};
    for (int i = 1; i <= DragFrames; ++i) {
        // Each position is computed from the start rather than from the last one, so rounding does
        // not build up over the moves.
        Input::FeedPointer(from + step * static_cast<float>(i));
        co_await NextFrame{};
    }
    // The last move has had its frame by now, so the release takes place at the end point with the
    // pointer at rest.
    Input::FeedButton(false);
    co_await NextFrame{};
    co_return true;
}

Steps<bool> TimeScale(ScriptPlayer&, const ScriptCommand& c) {
    // The scale stays in force for the commands that follow, until another timescale line changes
    // it.
    Time::SetScale(static_cast<float>(c.x));
    co_return true;
}

Steps<bool> Autopilot(ScriptPlayer& p, const ScriptCommand&) {
    // The runner may be empty, which has to be tested before the call and is reported as a failure
    // of this line.
    AutopilotRunner runner = GetAutopilotRunner();
    if (!runner) {
        p.Fail("autopilot: not available");
        co_return false;
    }
    AutopilotStep step = runner(p.runtime);
    std::string why;
    // The step function is called once between frames until it says Done, and fills why when it
    // fails. This loop sets no time limit of its own.
    for (AutopilotState s; (s = step(why)) != AutopilotState::Done;) {
        if (s == AutopilotState::Failed) {
            p.Fail("autopilot: " + why);
            co_return false;
        }
        co_await NextFrame{};
    }
    co_return true;
}

Steps<bool> Screenshot(ScriptPlayer& p, const ScriptCommand& c) {
    // Neither a missing window nor a failed save ends the run. Both only log a warning, so one
    // script serves with and without a window.
    if (!p.window)
        Engine::Log::Warning(p.Where() + "screenshot " + c.name + " skipped: no window");
    else if (!View::SaveScreenshot(c.name))
        Engine::Log::Warning(p.Where() + "screenshot " + c.name + " could not be saved");
    co_return true;
}

// False without a call to Fail: this is how the run ends early and yet does not count as failed.
Steps<bool> Quit(ScriptPlayer&, const ScriptCommand&) { co_return false; }

Steps<bool> ExpectScene(ScriptPlayer& p, const ScriptCommand& c) {
    if (p.runtime.ActiveSceneName() == c.name) co_return true;
    co_return Expected(p, "scene " + c.name, p.runtime.ActiveSceneName());
}

Steps<bool> ExpectPref(ScriptPlayer& p, const ScriptCommand& c) {
    auto v = Engine::Prefs().Find(c.name);
    // A missing key and a wrong value both fail, but the message tells them apart: "no such key"
    // or the value with its type.
    if (v && PrefMatches(*v, c.text)) co_return true;
    co_return Expected(p, "pref " + c.name + " " + c.text, v ? Describe(*v) : "no such key");
}

Steps<bool> ExpectNoPref(ScriptPlayer& p, const ScriptCommand& c) {
    auto v = Engine::Prefs().Find(c.name);
    // The key alone is tested; a key that holds an empty text or a zero is still present and
    // fails.
    if (!v) co_return true;
    co_return Expected(p, "no pref " + c.name, Describe(*v));
}

Steps<bool> ExpectShown(ScriptPlayer& p, const ScriptCommand& c) {
    if (p.Scene().FindByName(c.name)) co_return true;
    // The second lookup merely picks the wording, telling an object that is hidden from one that
    // does not exist.
    co_return Expected(p, c.name + " shown", p.Scene().FindAnyByName(c.name) ? "hidden" : "no object named " + c.name);
}

Steps<bool> ExpectHidden(ScriptPlayer& p, const ScriptCommand& c) {
    // An object that does not exist passes as well, so a mistyped name goes unnoticed here. An
    // earlier expect shown with the same name guards against that.
    if (!p.Scene().FindByName(c.name)) co_return true;
    co_return Expected(p, c.name + " hidden", "shown");
}

Steps<bool> ExpectText(ScriptPlayer& p, const ScriptCommand& c) {
    // A shown object's label first; the label of a hidden one still answers.
    const Engine::UiText* label = nullptr;
    bool named = false;
    // The second pass also visits hidden objects, but the test on label makes it do nothing once
    // the first has found one.
    for (bool shownOnly : {true, false}) {
        p.Scene().ForEachInOrder([&](Engine::SceneObject& o) {
            if (label || o.Name() != c.name || (shownOnly && !o.IsShown())) return;
            named = true;
            // An object of this name without a label leaves label null, so the search goes on to
            // the next one of that name.
            label = o.GetInTree<Engine::UiText>();
        });
    }
    if (label && label->text == c.text) co_return true;
    co_return Expected(p, "text of " + c.name + " " + Quoted(c.text),
                       label   ? Quoted(label->text)
                       : named ? "no text on " + c.name
                               : "no object named " + c.name);
}

// Where a shown object stands: its world position, for the checks that the world holds the car.
Steps<bool> ExpectNear(ScriptPlayer& p, const ScriptCommand& c) {
    const Engine::SceneObject* o = p.Scene().FindByName(c.name);
    if (!o) co_return Expected(p, c.name + " shown", "no shown object named " + c.name);
    // The row stores X in c.x, Z in c.y and the permitted distance in c.z, hence at.z is compared
    // with c.y.
    const Engine::Vec3 at = o->GetTransform().Position();
    // Distance on the ground, with height left out. An object at (3, 4) is 5 m from (0, 0), so it
    // passes with METRES 5, where the limit itself still counts.
    const double off = std::hypot(at.x - c.x, at.z - c.y);
    if (off <= c.z) co_return true;
    co_return Expected(p, c.name + " within " + Number(c.z) + " m of (" + Number(c.x) + ", " + Number(c.y) + ")",
                       "(" + Number(at.x) + ", " + Number(at.z) + "), " + Number(off) + " m off");
}

Steps<bool> ExpectAbove(ScriptPlayer& p, const ScriptCommand& c) {
    const Engine::SceneObject* o = p.Scene().FindByName(c.name);
    if (!o) co_return Expected(p, c.name + " shown", "no shown object named " + c.name);
    const float y = o->GetTransform().Position().y;
    // Strictly higher: an object at exactly Y fails.
    if (y > c.x) co_return true;
    co_return Expected(p, c.name + " above " + Number(c.x) + " m", "at " + Number(y) + " m");
}

// The shown object's position and the text of its label (or one under it).
const Engine::SceneObject* Observe(ScriptPlayer& p, const std::string& name, ScriptPlayer::Mark& seen) {
    const Engine::SceneObject* o = p.Scene().FindByName(name);
    if (!o) return nullptr;
    seen.position = o->GetTransform().Position();
    const auto* label = o->GetInTree<Engine::UiText>();
    // An object without a label reads as empty text, so it can be remembered too and is then
    // compared by position.
    seen.text = label ? label->text : std::string();
    return o;
}

// Closer than this (metres) an object has not moved.
constexpr double StillMetres = 0.01;

Steps<bool> Remember(ScriptPlayer& p, const ScriptCommand& c) {
    // A separate mark is filled first, so a failed look leaves the one stored earlier as it was.
    ScriptPlayer::Mark seen;
    if (!Observe(p, c.name, seen)) co_return Expected(p, c.name + " shown", "no shown object named " + c.name);
    // A second remember of the same name replaces the first.
    p.marks[c.name] = seen;
    co_return true;
}

// Both checks share this body, and same says which outcome is wanted. The mark is left as it is,
// so later checks still compare with the same remember.
Steps<bool> ExpectSameOrChanged(ScriptPlayer& p, const ScriptCommand& c, bool same) {
    auto mark = p.marks.find(c.name);
    if (mark == p.marks.end()) co_return Expected(p, c.name + " remembered", "no remember " + c.name + " before");
    ScriptPlayer::Mark now;
    if (!Observe(p, c.name, now)) co_return Expected(p, c.name + " shown", "no shown object named " + c.name);
    // The distance is taken in all three directions, so a change of height alone counts as
    // movement.
    const double moved = glm::length(now.position - mark->second.position);
    // Both must hold to be unchanged. A car that shifted 0.004 m with the same text is unchanged:
    // expect same passes and expect changed fails. A new text alone is enough for changed.
    const bool unchanged = moved < StillMetres && now.text == mark->second.text;
    if (unchanged == same) co_return true;
    co_return Expected(p, c.name + (same ? " as remembered" : " changed"),
                       Quoted(now.text) + " (was " + Quoted(mark->second.text) + "), moved " + Number(moved) + " m");
}

// A handler in the table takes two arguments, so these two fix the third.
Steps<bool> ExpectSame(ScriptPlayer& p, const ScriptCommand& c) { return ExpectSameOrChanged(p, c, true); }
Steps<bool> ExpectChanged(ScriptPlayer& p, const ScriptCommand& c) { return ExpectSameOrChanged(p, c, false); }

Steps<bool> ExpectSound(ScriptPlayer& p, const ScriptCommand& c) {
    const int played = Engine::AudioSource::PlayedCount(c.name);
    // One play is enough, however long ago; how often the sound was played is not checked.
    if (played > 0) co_return true;
    co_return Expected(p, "the sound " + c.name + " played", "none so far");
}

Steps<bool> ExpectLog(ScriptPlayer& p, const ScriptCommand& c) {
    if (Engine::Log::Contains(c.text)) co_return true;
    co_return Expected(p, "a log line with " + Quoted(c.text), "none");
}

Steps<bool> ExpectNoLog(ScriptPlayer& p, const ScriptCommand& c) {
    // This judges the log up to now. A line written later is not caught, so the check belongs
    // after the part of the run it covers.
    if (!Engine::Log::Contains(c.text)) co_return true;
    co_return Expected(p, "no log line with " + Quoted(c.text), "one");
}

Steps<bool> TouchFinger(ScriptPlayer&, const ScriptCommand& c) {
    using Engine::TouchPhase;
    // The row's OneOf admits down, move and up and nothing else, so the last branch can stand for
    // up without a test.
    const TouchPhase phase = c.word == "down" ? TouchPhase::Down : c.word == "move" ? TouchPhase::Move : TouchPhase::Up;
    const Engine::Vec2 size = Input::ScreenSize();
    // No frame runs, so several fingers can change before the next one. On a 1280 by 720 screen,
    // 0.5 0.5 becomes (640, 360).
    Input::FeedTouch(static_cast<int>(c.n), phase, {static_cast<float>(c.x) * size.x, static_cast<float>(c.y) * size.y});
    co_return true;
}

bool KnownPadAxis(const std::string& name) {
    Engine::PadAxis a;
    // The parsed axis is thrown away. The parser wants just the yes or no, so that a wrong name
    // stops the script before it starts.
    return Engine::ParsePadAxis(name, a);
}

bool KnownPadButton(const std::string& name) {
    Engine::PadButton b;
    return Engine::ParsePadButton(name, b);
}

bool PadPlugged(ScriptPlayer& p, const char* what) {
    // Whether a pad is connected depends on the commands played before, so this is tested while
    // the script runs and not when it is parsed.
    if (Engine::Pad::ConnectedFed()) return true;
    p.Fail(std::string(what) + ": no pad is connected (use pad connect)");
    return false;
}

Steps<bool> PadAxisValue(ScriptPlayer& p, const ScriptCommand& c) {
    if (!PadPlugged(p, "pad axis")) co_return false;
    Engine::PadAxis a;
    // The result can be ignored because the row passed this same name through KnownPadAxis.
    // Without that check in the row, a would be used uninitialised.
    Engine::ParsePadAxis(c.name, a);
    Engine::Pad::FeedAxis(a, static_cast<float>(c.x));
    co_return true;
}

Steps<bool> PadButtonChange(ScriptPlayer& p, const ScriptCommand& c) {
    if (!PadPlugged(p, "pad button")) co_return false;
    Engine::PadButton b;
    // As with the axis, KnownPadButton in the row has already accepted the name, so b is sure to
    // be set.
    Engine::ParsePadButton(c.name, b);
    Engine::Pad::FeedButton(b, c.down);
    co_return true;
}

Steps<bool> PadConnect(ScriptPlayer&, const ScriptCommand&) {
    // The pad commands for axes and buttons fail until this has been played.
    Engine::Pad::FeedConnected(true, "script pad");
    co_return true;
}

Steps<bool> PadDisconnect(ScriptPlayer&, const ScriptCommand&) {
    Engine::Pad::FeedConnected(false);
    co_return true;
}

Steps<bool> Focus(ScriptPlayer& p, const ScriptCommand& c) {
    using Engine::UiFocus;
    if (c.word != "tap") {
        UiFocus::Next(p.Scene(), c.word == "previous");
        // Success means that some button has the focus afterwards, not that it moved. With a
        // single button, next may well leave it where it was.
        if (UiFocus::Focused(p.Scene())) co_return true;
        p.Fail("focus " + c.word + ": no button can take the focus");
        co_return false;
    }
    Engine::UiButton* b = UiFocus::Focused(p.Scene());
    // A focus that exists but is not shown is refused too: a player could not see what would be
    // tapped.
    if (!b || !UiFocus::Visible()) {
        p.Fail(std::string("focus tap: ") + (b ? "the focus is not shown" : "no button has the focus"));
        co_return false;
    }
    UiFocus::Tap(p.Scene());
    // The tap gets a frame to take effect, which a mere move of the focus does not.
    co_await NextFrame{};
    co_return true;
}

Steps<bool> ExpectFocus(ScriptPlayer& p, const ScriptCommand& c) {
    Engine::UiButton* b = Engine::UiFocus::Focused(p.Scene());
    // The focus belongs to a button, while the script gives the name of the object that carries
    // it.
    if (b && b->Owner().Name() == c.name) co_return true;
    co_return Expected(p, "the focus on " + c.name, b ? b->Owner().Name() : "no focus");
}

}  // namespace

// ---------------------------------------------------------------- the table

const std::vector<ScriptCommandSpec>& ScriptCommands() {
    // Built once, on the first call, and constant from then on. Parsed commands keep pointers to
    // these rows, so the table must not be rebuilt or grow later. Where a row gives no target
    // field, its argument goes to the default one of its kind; a second or third number needs y, z
    // or n, or it would overwrite the first.
    static const std::vector<ScriptCommandSpec> table{
        {"frames", {Arg::Count("frames", MaxFrames)}, "frames N", "run N frames", Frames},
        {"wait", {Arg::NonNegative("seconds", MaxSeconds)}, "wait SECONDS",
         "frames until SECONDS of real time passed (game time: x scale)", Wait},
        {"until scene",
         {Arg::Word("NAME"), Arg::Optional(Arg::NonNegative("seconds", MaxSeconds), DefaultUntilSeconds)},
         "until scene NAME [SECONDS]", "frames until NAME is the active scene; fails after SECONDS (default 10)",
         UntilScene},
        {"tap", {Arg::Word("NAME")}, "tap NAME", "press and release the shown, interactable button named NAME",
         Tap},
        {"ad wait", {Arg::Optional(Arg::NonNegative("seconds", MaxSeconds), DefaultAdSeconds)}, "ad wait [SECONDS]",
         "frames until no full-screen advert is on screen; fails after SECONDS (default 30)", AdWait},
        {"ad close", {}, "ad close",
         "tap the close button of the advert on screen, if any, as soon as it shows (early: no reward)", AdClose},
        {"key", {Arg::KeyName(), Arg::UpDown()}, "key KEY down|up",
         "a key goes down or up: by name (space a 1 f11 up enter ...) or by the action bound to it (forward pause ...)",
         KeyChange},
        {"axis", {Arg::NameThenNumber("NAME or VALUE", -MaxAxis, MaxAxis)}, "axis NAME VALUE",
         "feed an input axis; NAME may have spaces (axis Mouse X 0.5)", Axis},
        {"drag",
         {Arg::Number("DX", -MaxScreens, MaxScreens), Arg::Number("DY", -MaxScreens, MaxScreens, &ScriptCommand::y)},
         "drag DX DY",
         "hold button 0 and move by DX, DY fractions of the screen", Drag},
        // Above its top the game's clock outruns what a frame's physics catches up.
        {"timescale", {Arg::NonNegative("the scale", Engine::Time::MaxScale)}, "timescale X",
         "the game's time scale, 0 to 20", TimeScale},
        {"autopilot", {}, "autopilot", "the level autopilot drives until it is done", Autopilot},
        {"screenshot", {Arg::Word("FILE")}, "screenshot FILE", "window only; headless it is skipped with a warning",
         Screenshot},
        {"expect scene", {Arg::Word("NAME")}, "expect scene NAME", "NAME is the active scene", ExpectScene},
        {"expect pref", {Arg::Word("KEY"), Arg::Text()}, "expect pref KEY VALUE",
         "compared as the stored type; VALUE is the rest of the line", ExpectPref},
        {"expect nopref", {Arg::Word("KEY")}, "expect nopref KEY", "the store has no KEY", ExpectNoPref},
        {"expect shown", {Arg::Word("NAME")}, "expect shown NAME", "some shown object is named NAME", ExpectShown},
        {"expect hidden", {Arg::Word("NAME")}, "expect hidden NAME", "no shown object is named NAME", ExpectHidden},
        {"expect text", {Arg::Word("NAME"), Arg::Text()}, "expect text NAME TEXT",
         "the label on NAME (or under it); TEXT is the rest of the line", ExpectText},
        {"expect log", {Arg::TextRequired("TEXT")}, "expect log TEXT", "a log line so far contains TEXT",
         ExpectLog},
        {"expect nolog", {Arg::TextRequired("TEXT")}, "expect nolog TEXT", "no log line so far contains TEXT",
         ExpectNoLog},
        {"expect near",
         {Arg::Word("NAME"), Arg::Number("X", -MaxMetres, MaxMetres),
          Arg::Number("Z", -MaxMetres, MaxMetres, &ScriptCommand::y),
          Arg::NonNegative("METRES", MaxMetres, &ScriptCommand::z)},
         "expect near NAME X Z METRES", "the shown NAME stands within METRES of (X, Z) on the ground", ExpectNear},
        {"expect sound", {Arg::Word("NAME")}, "expect sound NAME",
         "a sound named NAME (hit, click, coin, finish, star, fail, engine, ...) was played so far", ExpectSound},
        {"remember", {Arg::Word("NAME")}, "remember NAME",
         "note where the shown NAME stands and what its label reads", Remember},
        {"expect same", {Arg::Word("NAME")}, "expect same NAME",
         "the shown NAME stands and reads as at its last remember", ExpectSame},
        {"expect changed", {Arg::Word("NAME")}, "expect changed NAME",
         "the shown NAME has moved or reads otherwise since its last remember", ExpectChanged},
        {"expect above", {Arg::Word("NAME"), Arg::Number("Y", -MaxMetres, MaxMetres)}, "expect above NAME Y",
         "the shown NAME stands higher than Y metres", ExpectAbove},
        {"touch",
         {Arg::CountFrom(1, MaxFinger, "the finger", &ScriptCommand::n), Arg::OneOf({"down", "move", "up"}),
          Arg::Number("X", -MaxScreens, MaxScreens), Arg::Number("Y", -MaxScreens, MaxScreens, &ScriptCommand::y)},
         "touch N down|move|up X Y",
         "finger N (from 1; the mouse is 0) at X, Y fractions of the screen from its lower left", TouchFinger},
        {"pad axis", {Arg::Known("NAME", KnownPadAxis, "pad axis"), Arg::Number("VALUE", -1, 1)}, "pad axis NAME VALUE",
         "a pad axis (leftx lefty rightx righty lefttrigger righttrigger): sticks -1..1, triggers 0..1",
         PadAxisValue},
        {"pad button", {Arg::Known("NAME", KnownPadButton, "pad button"), Arg::UpDown()}, "pad button NAME down|up",
         "a pad button (a b x y back start leftshoulder rightshoulder dpup dpdown dpleft dpright ...)",
         PadButtonChange},
        {"pad connect", {}, "pad connect", "a pad is plugged in", PadConnect},
        {"pad disconnect", {}, "pad disconnect", "the pad is pulled out: its axes and buttons let go", PadDisconnect},
        {"focus", {Arg::OneOf({"next", "previous", "tap"})}, "focus next|previous|tap",
         "the menus' focus to the next or previous button (Tab, Shift+Tab), or tap the focused one", Focus},
        {"expect focus", {Arg::Word("NAME")}, "expect focus NAME", "the focus rests on the button named NAME",
         ExpectFocus},
        {"place car",
         {Arg::Number("X", -MaxMetres, MaxMetres), Arg::Number("Z", -MaxMetres, MaxMetres, &ScriptCommand::y),
          Arg::Number("HEADING", -MaxDegrees, MaxDegrees, &ScriptCommand::z)},
         "place car X Z HEADING", "put the player's car at X, Z (metres) facing HEADING degrees, at rest", PlaceCar},
        {"quit", {}, "quit", "end the run here", Quit},
    };
    return table;
}

std::string ScriptCommandsHelp() {
    std::size_t width = 0;
    // The longest usage sets the column, which is why the table is walked twice. At a width of 27,
    // "quit" gets 27 + 2 - 4 = 25 spaces; the subtraction cannot drop below 2, as no usage is
    // longer than width.
    for (const auto& c : ScriptCommands()) width = std::max(width, c.usage.size());
    std::string out;
    for (const auto& c : ScriptCommands())
        out += "  " + c.usage + std::string(width + 2 - c.usage.size(), ' ') + c.help + "\n";
    return out;
}

}  // namespace App
