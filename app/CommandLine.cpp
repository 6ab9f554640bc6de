#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "ScriptCommands.h"
#include "platform/engine/PreferenceStore.h"

namespace App {

namespace {

// Long enough for any run, small enough that the frame count stays exact.
constexpr double MaxSeconds = 1e7;

template <class T>
bool ReadWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return false;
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
            if (!ReadWhole(v, s) || !std::isfinite(s) || s < 0 || s > MaxSeconds) {
                error = "--seconds takes a number of seconds from 0 to 1e7, not \"" + v + "\"";
                return false;
            }
            o.seconds = s;
        } else if (a == "--render-scale") {
            float share = 0;
            if (!value(v)) return false;
            if (!ReadWhole(v, share) || !(share >= 0.5f && share <= 1)) {
                error = "--render-scale takes a share of the window's size from 0.5 to 1, not \"" + v + "\"";
                return false;
            }
            o.renderScale = share;
        } else if (a == "--soak") {
            double m = 0;
            if (!value(v)) return false;
            if (!ReadWhole(v, m) || !std::isfinite(m) || m <= 0 || m > MaxSeconds / 60) {
                error = "--soak takes a number of minutes above 0, not \"" + v + "\"";
                return false;
            }
            o.soakMinutes = m;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ReadWhole(v, o.seed)) {
                error = "--seed takes a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not \"" + v + "\"";
                return false;
            }
            o.seedGiven = true;
        } else {
            error = (a.starts_with("-") ? "unknown option " : "unexpected argument ") + a;
            return false;
        }
    }
    if (o.help) {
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
    if (o.soakMinutes && !o.headless) {
        error = "--soak runs headless only (add --headless)";
        return false;
    }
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
    if (o.renderScale > 0 && o.headless) {
        error = "--render-scale is for a window; it does not go with --headless";
        return false;
    }
    out = o;
    return true;
}

std::string UsageText() {
    return "usage: parking [--headless] [--prefs PATH] [--log FILE] [--script FILE] [--demo]\n"
           "               [--seconds S] [--seed N] [--screenshot FILE] [--ads-settings FILE]\n"
           "               [--soak MINUTES] [--render-scale S]\n"
           "       parking prefs [--prefs PATH] list | get KEY | set KEY int|float|text VALUE | delete KEY\n"
           "       parking levels check [FILE] [--drive] [--car ID]... [--jobs N] [--json]\n"
           "       parking levels generate --seed N --count K [--kinds A,B] [--places A,B] [--jobs N] --out FILE\n"
           "\n"
           "Plays the game in a window, or headless on a fixed frame step of 1/60 s.\n"
           "\n"
           "  --headless         no window (chosen anyway when no display is found)\n"
           "  --prefs PATH       the preference store file\n"
           "                     (default " + Engine::PreferenceStore::DefaultPath() + ")\n"
           "  --log FILE         also append the log lines to FILE\n"
           "  --script FILE      play an automated playtest; exit 0 when every expect held,\n"
           "                     1 at the first that did not, 2 when the script does not parse\n"
           "  --demo             the autopilot plays the career (in a window: an attract mode)\n"
           "  --seconds S        run S seconds, then exit 0 (headless: S x 60 frames); without it\n"
           "                     a headless run lasts until the game quits\n"
           "  --seed N           seed of the game's random source (default: the clock in a window,\n"
           "                     1 headless, so headless runs repeat)\n"
           "  --screenshot FILE  window only: save a PNG after --seconds (default 5), then exit\n"
           "  --render-scale S   window only: draw the 3D picture at S (0.5 to 1) of the window's\n"
           "                     size, under a full-size UI; without it the size follows the frame\n"
           "                     time, smaller while frames run over 1/60 s (scripts: full size)\n"
           "  --ads-settings FILE  the ad SDK's settings in place of assets/ads.json (a file that\n"
           "                     cannot be read: one warning, and no advert ever fills)\n"
           "  --soak MINUTES     headless only: a random player (seeded by --seed) taps, drives and\n"
           "                     changes scenes for MINUTES of game time; exit 0 when no unexpected\n"
           "                     warning came and resident memory grew by less than 1 MiB\n"
           "  --help             this text\n"
           "\n"
           "A script has one command a line; blank lines and lines starting with # are skipped, and\n"
           "a word in double quotes may hold spaces (tap \"Play Button\"):\n" +
           ScriptCommandsHelp();
}

}  // namespace App
