/*
 * Turns the words after the program name into an Options value and builds the help and version
 * texts. Parsing goes in two passes: a loop reads the words one by one into a local Options, then
 * a chain of checks refuses combinations that contradict each other. The caller's Options is
 * written only on success, and the first problem found ends the parse with one line in `error`.
 * Nothing is opened or run here; RunParking acts on the result. The usage text looks up the
 * default paths when it is built, so it depends on the environment.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "ScriptCommands.h"
#include "platform/engine/PlayerSettings.h"
#include "platform/engine/PreferenceStore.h"

namespace App {

namespace {

// Long enough for any run, small enough that the frame count stays exact.
constexpr double MaxSeconds = 1e7;

// Succeeds only when the number takes up the whole text: "12" passes, while "12x", " 12", "+12"
// and "" fail. from_chars ignores the locale, so the decimal mark is a point everywhere. `out` may
// already hold 12 when "12x" is refused, so callers must not use it after false.
template <class T>
bool ReadWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "default PATH" for the usage, or why there is none (neither XDG_..._HOME nor HOME is set).
template <class F>
std::string DefaultOrWhy(F path) {
    // Both an empty path and a runtime_error end up as text, so a machine without a default path
    // still gets its help page. Other exceptions pass through.
    try {
        std::string p = path();
        return p.empty() ? std::string("no default: neither XDG_CONFIG_HOME nor HOME is set") : "default " + p;
    } catch (const std::runtime_error& e) {
        return std::string("no default: ") + e.what();
    }
}

}  // namespace

// When an option is repeated, the last one wins. On false `out` is untouched and `error` holds the
// message.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    Options o;
    bool optionsOver = false;  // after "--" every word is an argument
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (!optionsOver && a == "--") {
            optionsOver = true;
            continue;
        }
        // --opt=value is --opt value.
        std::optional<std::string> attached;
        // The cut is at the first '=', so "--log=a=b" gives the option "--log" and the value
        // "a=b". Shortening `a` lets the comparisons below, and the error messages, see the bare
        // name.
        if (!optionsOver && a.starts_with("--"))
            if (auto eq = a.find('='); eq != std::string::npos) {
                attached = a.substr(eq + 1);
                a.resize(eq);
            }
        // Fetches the current option's value from the attached part or from the next word. Taking
        // the next word advances `i`, so the loop does not read it again as an option; a word such
        // as "--demo" is taken as a value too. An empty value is refused because an empty path in
        // Options means the option was not given.
        auto value = [&](std::string& v) {
            if (attached) {
                if (attached->empty()) {
                    error = a + " needs a value";
                    return false;
                }
                v = *attached;
                // Marks the attached value as used; one still there after the chain belongs to an
                // option that takes none.
                attached.reset();
                return true;
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        // The program has no positional arguments, so "--" may only come last.
        if (optionsOver) {
            error = "unexpected argument " + a;
            return false;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--help-script") {
            o.helpScript = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--windowed") {
            // Stores false rather than clearing the optional: no value means the settings decide,
            // false means a window was asked for.
            o.fullscreen = false;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsPath)) return false;
        } else if (a == "--log") {
            if (!value(o.logPath)) return false;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return false;
        } else if (a == "--ads-settings") {
            if (!value(o.adsSettingsPath)) return false;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            // from_chars also reads "inf" and "nan", hence the isfinite test. Zero is allowed and
            // gives a headless run of no frames.
            if (!ReadWhole(v, s) || !std::isfinite(s) || s < 0 || s > MaxSeconds) {
                error = "--seconds takes a number of seconds from 0 to 1e7, not \"" + v + "\"";
                return false;
            }
            o.seconds = s;
        } else if (a == "--render-scale") {
            float share = 0;
            if (!value(v)) return false;
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused as well.
            if (!ReadWhole(v, share) || !(share >= 0.5f && share <= 1)) {
                error = "--render-scale takes a share of the window's size from 0.5 to 1, not \"" + v + "\"";
                return false;
            }
            o.renderScale = share;
        } else if (a == "--soak") {
            double m = 0;
            if (!value(v)) return false;
            // The cap is MaxSeconds in minutes, about 166,666. Zero is refused here, unlike for
            // --seconds.
            if (!ReadWhole(v, m) || !std::isfinite(m) || m <= 0 || m > MaxSeconds / 60) {
                error = "--soak takes a number of minutes above 0, not \"" + v + "\"";
                return false;
            }
            o.soakMinutes = m;
        } else if (a == "--record") {
            if (!value(o.recordPath)) return false;
        } else if (a == "--replay") {
            if (!value(o.replayPath)) return false;
        } else if (a == "--replays") {
            if (!value(o.replaysFolder)) return false;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The seed is unsigned, so "-1" fails to parse, and 4294967296 fails as out of range.
            if (!ReadWhole(v, o.seed)) {
                error = "--seed takes a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not \"" + v + "\"";
                return false;
            }
            // Needed because a given seed may equal the default, and a window run uses the clock
            // only when none was given.
            o.seedGiven = true;
        } else {
            error = (a.starts_with("-") ? "unknown option " : "unexpected argument ") + a;
            return false;
        }
        // Catches a value attached to a plain switch, as in "--demo=1".
        if (attached) {
            error = a + " takes no value";
            return false;
        }
    }
    // Returns before the combination checks, so "--help --soak 5" still prints the help. The words
    // themselves must have parsed: "--help --bogus" is an error.
    if (o.help || o.helpScript || o.version) {
        out = o;
        return true;
    }
    if (!o.scriptPath.empty() && o.demo) {
        error = "--script and --demo do not go together";
        return false;
    }
    if (o.soakMinutes && (o.demo || !o.scriptPath.empty() || o.seconds || !o.screenshotPath.empty())) {
        error = "--soak goes with none of --demo, --script, --seconds and --screenshot";
        return false;
    }
    // RunParking returns from a replay before it opens a store or sets up a recorder, so options
    // for those would have no effect.
    if (!o.replayPath.empty() && (o.demo || !o.scriptPath.empty() || o.soakMinutes || o.seconds ||
                                  !o.screenshotPath.empty() || !o.recordPath.empty() || !o.prefsPath.empty() ||
                                  !o.replaysFolder.empty())) {
        error = "--replay goes with none of --demo, --script, --soak, --seconds, --screenshot, --record, --replays "
                "and --prefs";
        return false;
    }
    if (o.force && o.replayPath.empty()) {
        error = "--force goes with --replay only";
        return false;
    }
    if (o.soakMinutes && !o.headless) {
        error = "--soak runs headless only (add --headless)";
        return false;
    }
    // At most one of the two holds here, since the pair was refused above; the messages below can
    // therefore name the culprit by testing `demo` alone.
    bool driven = !o.scriptPath.empty() || o.demo;
    if (driven && o.seconds) {
        error = std::string("--seconds does not go with ") + (o.demo ? "--demo" : "--script") +
                " (it decides how long it runs)";
        return false;
    }
    if (!o.screenshotPath.empty() && (o.headless || driven)) {
        error = std::string("--screenshot needs a window run of its own; it does not go with ") +
                (o.headless ? "--headless" : o.demo ? "--demo" : "--script (use its screenshot command)");
        return false;
    }
    // Zero stands for "not given", and accepted values start at 0.5, so above zero means the
    // option was used.
    if (o.renderScale > 0 && o.headless) {
        error = "--render-scale is for a window; it does not go with --headless";
        return false;
    }
    // Tests whether the optional holds a value, not what it is, so --windowed is refused with
    // --headless too.
    if (o.fullscreen && o.headless) {
        error = std::string(*o.fullscreen ? "--fullscreen" : "--windowed") +
                " is for a window; it does not go with --headless";
        return false;
    }
    out = o;
    return true;
}

// The limits and defaults in this text are typed by hand, apart from the two paths. A change to
// the --render-scale range or to DefaultScreenshotSeconds has to be repeated here.
std::string UsageText() {
    return "usage: parking [OPTION...]            play in a window (or --headless)\n"
           "       parking prefs [--prefs PATH] list | get KEY | set KEY int|float|text VALUE | delete KEY\n"
           "       parking levels check [FILE] [--drive] [--car ID]... [--jobs N] [--json]  (or generate)\n"
           "\n"
           "  --fullscreen, --windowed   start full screen or in a window (F11 or Alt+Enter switch;\n"
           "                     the choice is remembered)\n"
           "  --prefs PATH       the saved game (" + DefaultOrWhy(Engine::PreferenceStore::DefaultPath) + ")\n"
           "  --settings FILE    the player's settings: volumes, picture, window, keys\n"
           "                     (" + DefaultOrWhy(Engine::PlayerSettings::DefaultPath) + ")\n"
           "  --render-scale S   draw the 3D picture at S (0.5 to 1) of the window's size\n"
           "  --demo             the autopilot plays the career (in a window: an attract mode)\n"
           "  --headless         no window: fixed 1/60 s frames, as fast as the machine goes\n"
           "  --seconds S        run S seconds, then exit 0 (headless: S x 60 frames)\n"
           "  --screenshot FILE  window only: save a PNG after --seconds (default 5), then exit\n"
           "  --script FILE      play an automated playtest (commands: parking --help-script);\n"
           "                     exit 0 when every expect held, 1 when one did not, 2 bad script\n"
           "  --soak MINUTES     headless only: a seeded random player, checked for leaks\n"
           "  --seed N           the game's random seed (default: the clock in a window, 1 headless)\n"
           "  --log FILE         also append the log lines to FILE\n"
           "  --ads-settings FILE  the ad SDK's settings in place of assets/ads.json\n"
           "  --version          the version;  --help  this text\n"
           "\n"
           "Options take their value as --opt VALUE or --opt=VALUE; -- ends the options.\n"
           "Keys (rebindable in the garage's settings): W A S D or the arrows drive, Space is the\n"
           "handbrake, C the next camera, Esc pauses, M mutes, F11 full screen, F12 a screenshot.\n";
}

// Describes --record, --replay, --replays and --force, which UsageText leaves out. The list of
// commands is appended from ScriptCommandsHelp.
std::string ScriptUsageText() {
    return "usage: parking [--headless] --script FILE\n"
           "       parking [--headless] --replay FILE [--force]   play a recording (docs/replays.md)\n"
           "\n"
           "  --record FILE      record any run into FILE (a script's too, where it acts by input)\n"
           "  --replays DIR      keep each attempt of the play scene in DIR (a window's own run keeps\n"
           "                     them in replays/ beside the store)\n"
           "  --force            with --replay: play a recording of another version or content\n"
           "\n"
           "A script has one command a line; blank lines and lines starting with # are skipped, and\n"
           "a word in double quotes may hold spaces (tap \"Play Button\"). A key is named by its\n"
           "name (space, f11, a) or by the action the player bound it to (forward, handbrake).\n" +
           ScriptCommandsHelp();
}

std::string VersionText() { return std::string("parking ") + PARKING_VERSION + "\n"; }

}  // namespace App
