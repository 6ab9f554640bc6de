/*
 * Turns playtest scripts into commands and plays them against a runtime between its frames.
 * Parsing comes first and covers the whole text: ParseScript fills a Script or stops at the first
 * bad line, so a script with a bad line never starts. Playing is a coroutine kept in
 * ScriptRun::State. Each Tick resumes it, it works through commands until one awaits NextFrame,
 * and the caller then has to step the runtime before ticking again. A failure is stored in State
 * and ends the coroutine, and Finish turns what State holds into the exit status.
 */
#include "ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>

#include "Demo.h"
#include "Steps.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "view/Window.h"

namespace App {

namespace {

constexpr double DefaultUntilSeconds = 10;
// A drag feeds this many moves, one a frame. With the press, the release and, if needed, the
// arrival at the start point, it takes 12 or 13 frames.
constexpr int DragFrames = 10;
// Sums of 1/60 s steps land a hair either side of whole seconds.
constexpr double ClockSlack = 1e-9;

// The result is a view into s, so it lives only as long as the text behind s. Dropping '\r' as
// well lets scripts with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
    const char* blank = " \t\r\n";
    auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

// For messages only: quotes already inside s are not escaped.
std::string Quoted(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '"';
    quoted += s;
    quoted += '"';
    return quoted;
}

// to_chars gives the shortest text that reads back as the same value and ignores the locale: 10
// prints as "10", 0.5 as "0.5". 32 characters are enough for any double.
std::string Number(double v) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// The shortest text that reads back as the same float.
std::string Number(float v) {
    // A float needs its own overload: 0.1f prints as "0.1" here, but widened to double it would
    // print as 0.10000000149011612.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// True only if the number takes up all of text. "12x", an empty text, a leading blank or '+', and
// a value out of range for T all fail. After a failure out may still have changed: "12x" stores
// 12.
template <class T>
bool ReadWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// ---------------------------------------------------------------- parsing

// The words of one line; a word in double quotes may hold spaces.
class Words {
public:
    // Only a view is kept, so the line must outlive this object.
    explicit Words(std::string_view line) : _rest(line) {}

    // Also drops the leading blanks, which Next relies on: after it, the front character belongs
    // to a word.
    bool AtEnd() {
        _rest = Trim(_rest);
        return _rest.empty();
    }
    // False at the end of the line, or at a quote that is not closed (then `unclosed` is set).
    bool Next(std::string& word, bool& unclosed) {
        unclosed = false;
        if (AtEnd()) return false;
        if (_rest.front() == '"') {
            auto close = _rest.find('"', 1);
            if (close == std::string_view::npos) {
                // Nothing is consumed here, so the caller can tell this from a plain end of line
                // only by the flag.
                unclosed = true;
                return false;
            }
            // The word starts at index 1, so its length is close - 1: in "Play Button" with its
            // quotes, close is 12 and the word has 11 characters. Two quotes in a row give an
            // empty word, which still counts as one.
            word = std::string(_rest.substr(1, close - 1));
            _rest.remove_prefix(close + 1);
            return true;
        }
        // Only a quote at the start of a word is special; one further inside is an ordinary
        // character.
        auto end = _rest.find_first_of(" \t");
        word = std::string(_rest.substr(0, end));
        _rest.remove_prefix(end == std::string_view::npos ? _rest.size() : end);
        return true;
    }
    // Looks without consuming, and keeps quotes as typed. After a successful Rest, AtEnd is still
    // false if any text was left.
    std::string Rest() { return std::string(Trim(_rest)); }

private:
    std::string_view _rest;
};

// Reads one command's words, keeping the first thing that is wrong.
class LineParser {
public:
    LineParser(std::string_view line, std::string usage) : _words(line), _usage(std::move(usage)) {}

    // `what` completes the message "missing ...", so it is the argument's name as the usage line
    // shows it.
    bool Word(std::string& out, const char* what) {
        bool unclosed = false;
        if (_words.Next(out, unclosed)) return true;
        return Fail(unclosed ? "a quote is not closed" : std::string("missing ") + what);
    }
    // Reading into an integer is what refuses "2.5" and "1e3", since both stop before the end of
    // the word. The result is stored as a double because the commands share one numeric field, x.
    bool Count(double& out, const char* what) {
        std::string w;
        long long n = 0;
        if (!Word(w, what)) return false;
        if (!ReadWhole(w, n) || n < 0) return Fail(Quoted(w) + " is not a whole number of " + what);
        out = static_cast<double>(n);
        return true;
    }
    bool Real(double& out, const char* what, bool nonNegative) {
        std::string w;
        if (!Word(w, what)) return false;
        // from_chars also accepts "inf" and "nan", so being a number is not enough; a wait for nan
        // seconds would have no meaning.
        if (!ReadWhole(w, out) || !std::isfinite(out)) return Fail(Quoted(w) + " is not a number");
        if (nonNegative && out < 0) return Fail(std::string(what) + " must not be negative");
        return true;
    }
    // Called last by commands with a fixed number of arguments: "frames 3 4" fails with unexpected
    // "4".
    bool End() {
        if (_words.AtEnd()) return true;
        return Fail("unexpected " + Quoted(_words.Rest()));
    }
    bool AtEnd() { return _words.AtEnd(); }
    std::string Rest() { return _words.Rest(); }
    // An unclosed quote is reported through Fail, but the words before it are still returned, so
    // the caller must look at Error() as well as at the list.
    std::vector<std::string> AllWords() {
        std::vector<std::string> out;
        std::string w;
        bool unclosed = false;
        while (_words.Next(w, unclosed)) out.push_back(w);
        if (unclosed) Fail("a quote is not closed");
        return out;
    }
    // The false result lets a call end a || chain as its failing branch. Later calls do not
    // replace the first message, which is the one nearest the cause.
    bool Fail(const std::string& what) {
        if (_error.empty()) _error = what + " (use: " + _usage + ")";
        return false;
    }
    const std::string& Error() const { return _error; }

private:
    Words _words;
    std::string _usage;
    std::string _error;
};

// Runs once "expect" itself has been consumed; the next word picks the kind and how the remainder
// is read.
bool ParseExpect(LineParser& p, ScriptCommand& c) {
    std::string what;
    if (!p.Word(what, "what to expect")) return false;
    if (what == "scene") {
        c.kind = CommandKind::ExpectScene;
        return p.Word(c.name, "NAME") && p.End();
    }
    if (what == "pref") {
        c.kind = CommandKind::ExpectPref;
        if (!p.Word(c.name, "KEY")) return false;
        // The value may be empty, which matches a stored empty text. There is no End() here,
        // because Rest leaves the words in place and End would report them as unexpected.
        c.text = p.Rest();
        return true;
    }
    if (what == "nopref") {
        c.kind = CommandKind::ExpectNoPref;
        return p.Word(c.name, "KEY") && p.End();
    }
    if (what == "shown" || what == "hidden") {
        c.kind = what == "shown" ? CommandKind::ExpectShown : CommandKind::ExpectHidden;
        return p.Word(c.name, "NAME") && p.End();
    }
    if (what == "text") {
        c.kind = CommandKind::ExpectText;
        if (!p.Word(c.name, "NAME")) return false;
        c.text = p.Rest();
        return true;
    }
    if (what == "log") {
        c.kind = CommandKind::ExpectLog;
        c.text = p.Rest();
        // Unlike a pref or label value, an empty log fragment is refused.
        return !c.text.empty() || p.Fail("missing TEXT");
    }
    return p.Fail("cannot expect " + Quoted(what));
}

// The keys are also the list of accepted verbs. A new verb needs an entry here and a branch in
// ParseCommand; with the entry alone it would fail with an empty reason.
const std::map<std::string, std::string>& Usages() {
    static const std::map<std::string, std::string> usages{
        {"frames", "frames N"},
        {"wait", "wait SECONDS"},
        {"until", "until scene NAME [SECONDS]"},
        {"tap", "tap NAME"},
        {"key", "key KEY down|up"},
        {"axis", "axis NAME VALUE"},
        {"drag", "drag DX DY"},
        {"timescale", "timescale X"},
        {"autopilot", "autopilot"},
        {"screenshot", "screenshot FILE"},
        {"expect",
         "expect scene NAME | pref KEY VALUE | nopref KEY | shown NAME | hidden NAME | "
         "text NAME TEXT | log TEXT"},
        {"quit", "quit"},
    };
    return usages;
}

// One command line (not blank, not a comment); false with the reason in error.
bool ParseCommand(std::string_view line, ScriptCommand& c, std::string& error) {
    std::string verb;
    bool unclosed = false;
    // A throwaway reader finds the verb, because LineParser needs the verb's usage line before it
    // can word an error. The parser then reads the verb a second time just to step past it.
    Words(line).Next(verb, unclosed);
    auto usage = Usages().find(verb);
    if (usage == Usages().end()) {
        error = "unknown command " + Quoted(verb);
        return false;
    }
    LineParser p(line, usage->second);
    p.Word(verb, "command");
    bool ok = false;
    if (verb == "frames") {
        c.kind = CommandKind::Frames;
        ok = p.Count(c.x, "frames") && p.End();
    } else if (verb == "wait") {
        c.kind = CommandKind::Wait;
        ok = p.Real(c.x, "seconds", true) && p.End();
    } else if (verb == "until") {
        c.kind = CommandKind::UntilScene;
        std::string scene;
        // Set before the optional seconds are read: "until scene Menu" keeps 10, "until scene Menu
        // 3" overwrites it. The p.AtEnd() test below is what makes the number optional.
        c.x = DefaultUntilSeconds;
        ok = p.Word(scene, "scene") && (scene == "scene" || p.Fail("can only wait for a scene")) &&
             p.Word(c.name, "NAME") && (p.AtEnd() || p.Real(c.x, "seconds", true)) && p.End();
    } else if (verb == "tap") {
        c.kind = CommandKind::Tap;
        ok = p.Word(c.name, "NAME") && p.End();
    } else if (verb == "key") {
        c.kind = CommandKind::Key;
        std::string key, dir;
        // Each && stops at the first failure, so the words are read in order and ParseKey fills
        // c.key only once a word is there.
        ok = p.Word(key, "KEY") && (Engine::ParseKey(key, c.key) || p.Fail("unknown key " + Quoted(key))) &&
             p.Word(dir, "down or up") && (dir == "down" || dir == "up" || p.Fail("down or up, not " + Quoted(dir))) &&
             p.End();
        c.down = dir == "down";
    } else if (verb == "axis") {
        c.kind = CommandKind::Axis;
        // The name may have several words, so the last word is taken as the value and the others
        // as the name: "axis Mouse X 0.5" gives "Mouse X" and 0.5.
        auto words = p.AllWords();
        if (words.size() < 2) {
            ok = p.Fail("missing NAME or VALUE");
        } else if (!ReadWhole(words.back(), c.x) || !std::isfinite(c.x)) {
            ok = p.Fail(Quoted(words.back()) + " is not a number");
        } else {
            // Words are joined by one space, so extra blanks between unquoted words of the name do
            // not matter.
            for (std::size_t i = 0; i + 1 < words.size(); ++i) c.name += (i ? " " : "") + words[i];
            // An unclosed quote after two good words gets this far, and only the stored error
            // shows it.
            ok = p.Error().empty();
        }
    } else if (verb == "drag") {
        c.kind = CommandKind::Drag;
        // Both fractions may be negative, for a drag to the other side.
        ok = p.Real(c.x, "DX", false) && p.Real(c.y, "DY", false) && p.End();
    } else if (verb == "timescale") {
        c.kind = CommandKind::TimeScale;
        // Zero is accepted; only negative scales are refused.
        ok = p.Real(c.x, "the scale", true) && p.End();
    } else if (verb == "autopilot") {
        c.kind = CommandKind::Autopilot;
        ok = p.End();
    } else if (verb == "screenshot") {
        c.kind = CommandKind::Screenshot;
        ok = p.Word(c.name, "FILE") && p.End();
    } else if (verb == "expect") {
        ok = ParseExpect(p, c);
    } else if (verb == "quit") {
        c.kind = CommandKind::Quit;
        ok = p.End();
    }
    if (!ok) error = p.Error();
    return ok;
}

// ---------------------------------------------------------------- playing

std::string Describe(const Engine::PrefValue& v) {
    // The stored type is part of the text, so a type mismatch shows in the message: expected pref
    // Coins 5.5, got int 5.
    if (auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + Number(*f);
    return "text " + Quoted(std::get<std::string>(v));
}

// The stored type decides how the expected text is read: an int 5 matches "5" but not "5.0", while
// a float 5 matches both.
bool PrefMatches(const Engine::PrefValue& v, const std::string& expected) {
    if (auto* i = std::get_if<std::int32_t>(&v)) {
        std::int32_t e = 0;
        return ReadWhole(expected, e) && e == *i;
    }
    // nan never equals itself, so for a stored nan only the comparison of texts can succeed.
    if (auto* f = std::get_if<float>(&v)) {
        float e = 0;
        // The text covers nan and inf; the number covers other spellings of the same value.
        return Number(*f) == expected || (ReadWhole(expected, e) && e == *f);
    }
    return std::get<std::string>(v) == expected;
}

// Scales each axis on its own, so the canvas centre lands on the screen centre at any screen size.
Engine::Vec2 CanvasToScreen(Engine::Vec2 canvas) {
    Engine::Vec2 size = Engine::Input::ScreenSize();
    return {canvas.x * size.x / Engine::CanvasWidth, canvas.y * size.y / Engine::CanvasHeight};
}

}  // namespace

// out is assigned only after the last line has parsed, so on failure the caller's script is
// unchanged.
bool ParseScript(std::string_view text, const std::string& file, Script& out, std::string& error) {
    Script script;
    script.file = file;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so messages carry the line number an editor
        // shows.
        ++number;
        auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // A last line without '\n' gives npos: the line is then all that is left, and emptying
        // text ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Tested after trimming, so an indented # also starts a comment. A # after a command does
        // not: "frames 3 # x" fails with unexpected "# x".
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand c;
        c.line = number;
        std::string why;
        if (!ParseCommand(line, c, why)) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        script.commands.push_back(std::move(c));
    }
    out = std::move(script);
    return true;
}

// The file is read as raw bytes; Trim deals with any '\r'. The path also serves as the script's
// name in later messages.
bool LoadScript(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        error = path + ": cannot read the script";
        return false;
    }
    return ParseScript(text.str(), path, out, error);
}

// What one play needs between ticks. The script is a copy, because current and the suspended
// coroutine point into its commands; runtime and err are references and must outlive the run.
struct ScriptRun::State {
    State(const Script& s, Engine::Runtime& r, std::ostream& e, bool w)
        : script(s), runtime(r), err(e), window(w) {}

    Script script;
    Engine::Runtime& runtime;
    std::ostream& err;
    bool window;
    // Optional because the coroutine is a member of State and can be made only once State exists.
    // It is declared after script, so it is destroyed first, while the commands it refers to are
    // still there.
    std::optional<StepsRun<>> play;
    const ScriptCommand* current = nullptr;
    std::string failure;
    bool over = false;

    Steps<> Run();
    // Only stores and prints the message. Ending the run is up to the caller, with co_return or by
    // returning false.
    void Fail(const std::string& what) {
        int line = current ? current->line : 0;
        failure = script.file + ":" + std::to_string(line) + ": " + what;
        err << failure << '\n';
    }
    bool Check(const ScriptCommand& c);
    Engine::UiButton* TapTarget(const std::string& name, Engine::Vec2& canvas);
    // Needs an active scene, since the pointer is used without a test.
    Engine::Scene& Scene() { return *runtime.ActiveScene(); }
    // An exact comparison is enough: a near miss only costs one more frame to move the pointer
    // there.
    static bool PointerAt(Engine::Vec2 screen) { return Engine::Input::PointerPosition() == screen; }
};

// Commands that await nothing, such as key, axis, timescale and the expects, run back to back in
// the same gap between frames. An expect therefore sees the state the last frame left.
Steps<> ScriptRun::State::Run() {
    using Engine::Input;
    using Engine::Time;
    for (const auto& c : script.commands) {
        // Set before the command does anything, so that Fail, and Finish after an early end, name
        // this line.
        current = &c;
        switch (c.kind) {
        case CommandKind::Frames:
            for (int i = 0; i < static_cast<int>(c.x); ++i) co_await NextFrame{};
            break;
        case CommandKind::Wait: {
            // At 1/60 s a frame, "wait 0.5" is 30 frames. Without the slack a sum a hair under 0.5
            // would cost a 31st.
            double until = Time::RealNow() + c.x;
            while (Time::RealNow() < until - ClockSlack) co_await NextFrame{};
            break;
        }
        case CommandKind::UntilScene: {
            double start = Time::RealNow();
            // The scene is tested before the clock, so one that arrives on the last frame still
            // passes. With 0 seconds, it passes if the scene is already active and fails without
            // running a frame otherwise.
            while (runtime.ActiveSceneName() != c.name) {
                if (Time::RealNow() - start >= c.x - ClockSlack) {
                    Fail("expected scene " + c.name + " within " + Number(c.x) + " s, got " +
                         runtime.ActiveSceneName());
                    co_return;
                }
                co_await NextFrame{};
            }
            break;
        }
        case CommandKind::Tap: {
            Engine::Vec2 canvas{0};
            if (!TapTarget(c.name, canvas)) co_return;
            Engine::Vec2 screen = CanvasToScreen(canvas);
            // Arriving first keeps the pointer's jump out of the press frame's mouse axes.
            if (!PointerAt(screen)) {
                Input::FeedPointer(screen);
                co_await NextFrame{};
            }
            // Press and release each get a frame of their own, so the game sees the button down
            // and then up before the next command starts.
            Input::FeedButton(true);
            co_await NextFrame{};
            Input::FeedButton(false);
            co_await NextFrame{};
            break;
        }
        case CommandKind::Key:
            // No frame runs here. To hold a key, a script puts frames or a wait between its down
            // and its up.
            Input::FeedKey(c.key, c.down);
            break;
        case CommandKind::Axis:
            Input::FeedAxis(c.name, static_cast<float>(c.x));
            break;
        case CommandKind::Drag: {
            Engine::Vec2 size = Input::ScreenSize();
            Engine::Vec2 from = size * 0.5f;
            // The step is a tenth of the whole move: "drag 0.5 0" on a screen 1000 wide starts at
            // 500 and goes 50 a frame, ending at 1000.
            Engine::Vec2 step = Engine::Vec2(c.x, c.y) * size / static_cast<float>(DragFrames);
            if (!PointerAt(from)) {
                Input::FeedPointer(from);
                co_await NextFrame{};
            }
            Input::FeedButton(true);
            co_await NextFrame{};
            for (int i = 1; i <= DragFrames; ++i) {
                // Each position is worked out from the start point, so rounding errors do not add
                // up over the drag.
                Input::FeedPointer(from + step * static_cast<float>(i));
                co_await NextFrame{};
            }
            Input::FeedButton(false);
            co_await NextFrame{};
            break;
        }
        case CommandKind::TimeScale:
            Time::SetScale(static_cast<float>(c.x));
            break;
        case CommandKind::Autopilot: {
            AutopilotRunner runner = GetAutopilotRunner();
            if (!runner) {
                Fail("autopilot: not available");
                co_return;
            }
            // The runner is asked once for a step function, which is then called once a frame
            // until it reports Done or Failed. If the first call says Done, no frame is used.
            AutopilotStep step = runner(runtime);
            std::string why;
            for (AutopilotState s; (s = step(why)) != AutopilotState::Done;) {
                if (s == AutopilotState::Failed) {
                    Fail("autopilot: " + why);
                    co_return;
                }
                co_await NextFrame{};
            }
            break;
        }
        case CommandKind::Screenshot: {
            // A missing screenshot is a warning in the engine's log and does not fail the run, so
            // the same script can play with and without a window.
            std::string where = script.file + ":" + std::to_string(c.line) + ": ";
            if (!window)
                Engine::Log::Warning(where + "screenshot " + c.name + " skipped: no window");
            else if (!View::SaveScreenshot(c.name))
                Engine::Log::Warning(where + "screenshot " + c.name + " could not be saved");
            break;
        }
        case CommandKind::Quit:
            // No failure is set, so leaving here passes; the commands after quit are not played.
            co_return;
        default:
            if (!Check(c)) co_return;
        }
    }
}

// Looks once at the present state and runs no frames, so a script that expects something later has
// to wait for it first. False means Fail has already been called.
bool ScriptRun::State::Check(const ScriptCommand& c) {
    auto expected = [&](const std::string& what, const std::string& got) {
        Fail("expected " + what + ", got " + got);
        return false;
    };
    switch (c.kind) {
    case CommandKind::ExpectScene:
        if (runtime.ActiveSceneName() == c.name) return true;
        return expected("scene " + c.name, runtime.ActiveSceneName());
    case CommandKind::ExpectPref: {
        auto v = Engine::Prefs().Find(c.name);
        if (v && PrefMatches(*v, c.text)) return true;
        return expected("pref " + c.name + " " + c.text, v ? Describe(*v) : "no such key");
    }
    // A key that exists with a zero or empty value still fails; only an absent key passes.
    case CommandKind::ExpectNoPref: {
        auto v = Engine::Prefs().Find(c.name);
        if (!v) return true;
        return expected("no pref " + c.name, Describe(*v));
    }
    case CommandKind::ExpectShown:
        if (Scene().FindByName(c.name)) return true;
        return expected(c.name + " shown",
                        Scene().FindAnyByName(c.name) ? "hidden" : "no object named " + c.name);
    case CommandKind::ExpectHidden:
        // Passes as well when the scene has no object of that name at all.
        if (!Scene().FindByName(c.name)) return true;
        return expected(c.name + " hidden", "shown");
    case CommandKind::ExpectText: {
        // A shown object's label first; the label of a hidden one still answers.
        const Engine::UiText* label = nullptr;
        bool named = false;
        // The second pass adds hidden objects and matters only if the first found no label. A
        // matching object without a label does not end the search, so a later one with the same
        // name may still supply it; `named` records that one was seen, for the message.
        for (bool shownOnly : {true, false}) {
            Scene().ForEachInOrder([&](Engine::SceneObject& o) {
                if (label || o.Name() != c.name || (shownOnly && !o.IsShown())) return;
                named = true;
                label = o.GetInTree<Engine::UiText>();
            });
        }
        if (label && label->text == c.text) return true;
        return expected("text of " + c.name + " " + Quoted(c.text),
                        label ? Quoted(label->text) : named ? "no text on " + c.name : "no object named " + c.name);
    }
    case CommandKind::ExpectLog:
        if (Engine::Log::Contains(c.text)) return true;
        return expected("a log line with " + Quoted(c.text), "none");
    default:
        return true;
    }
}

// The shown, interactable button named `name` that is topmost at its centre; null after a
// failure that says why.
Engine::UiButton* ScriptRun::State::TapTarget(const std::string& name, Engine::Vec2& canvas) {
    // The flags record how far any object of this name got, so the message gives the furthest
    // reason. With a hidden button and a shown object without a button under one name, it says "is
    // hidden".
    Engine::UiButton* found = nullptr;
    bool named = false, button = false, shown = false;
    Scene().ForEachInOrder([&](Engine::SceneObject& o) {
        // The first interactable match in scene order is taken; later ones are not tried, even if
        // this one turns out to be covered.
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
    if (!found) {
        Fail(tap + (!named    ? "no object named " + name
                    : !button ? name + " has no button"
                    : !shown  ? name + " is hidden"
                              : name + " is not interactable"));
        return nullptr;
    }
    auto* rect = found->Owner().Get<Engine::UiRect>();
    if (!rect) {
        Fail(tap + name + " has no rect");
        return nullptr;
    }
    // Where Run will press. It is written before the cover test, so the caller may use it only
    // when the result is not null.
    canvas = rect->rect.Center();
    // The press is fed as a pointer position, not sent to the button, so the button has to be what
    // the pointer would reach there.
    if (Engine::Ui::ButtonAt(Scene(), canvas) != found) {
        Engine::SceneObject* cover = Engine::Ui::HitTest(Scene(), canvas);
        Fail(tap + (cover ? "covered by " + cover->Name() : "its centre does not take the pointer"));
        return nullptr;
    }
    return found;
}

ScriptRun::ScriptRun(const Script& script, Engine::Runtime& runtime, std::ostream& err, bool window)
    : _s(std::make_unique<State>(script, runtime, err, window)) {
    Engine::Log::StartCapture();
    // Made after _s is in place, because the coroutine keeps using this State through every later
    // Tick.
    _s->play.emplace(_s->Run());
}

// Defined here, where State is complete, as the unique_ptr needs to delete it.
ScriptRun::~ScriptRun() = default;

// Once over, it keeps returning false and does not resume the finished coroutine.
bool ScriptRun::Tick() {
    if (_s->over) return false;
    if (!_s->play->Step()) _s->over = true;
    return !_s->over;
}

bool ScriptRun::Over() const { return _s->over; }

// Marking the run as over means a second call returns the same status without reporting the early
// end again.
int ScriptRun::Finish() {
    if (!_s->over) {
        _s->Fail("the run ended here (the game quit or the window closed)");
        _s->over = true;
    }
    return _s->failure.empty() ? ScriptPassed : ScriptFailed;
}

const std::string& ScriptRun::Failure() const { return _s->failure; }

// Tick comes before Step, so the commands up to the first wait act before the first frame. If the
// game quits in a frame the script was waiting for, the run fails, even when that was the script's
// last frame.
int RunScript(const Script& script, Engine::Runtime& runtime, std::ostream& err) {
    ScriptRun run(script, runtime, err);
    while (run.Tick()) {
        runtime.Step();
        if (Engine::Platform::QuitRequested()) break;
    }
    return run.Finish();
}

}  // namespace App
