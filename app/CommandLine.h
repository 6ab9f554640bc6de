#pragma once
// The command line of `parking` (the `prefs` subcommand has its own, in PrefsTool).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Random.h"

namespace App {

// How long a window run lasts before its --screenshot when --seconds is not given: long
// enough for the boot to reach the garage.
inline constexpr double DefaultScreenshotSeconds = 5;

struct Options {
    bool help = false;
    bool helpScript = false;  // --help-script: the playtest script's commands
    bool version = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; none: as the settings say
    std::string settingsPath;        // empty: the player's settings file (PlayerSettings.h)
    bool headless = false;
    bool demo = false;
    std::string prefsPath;   // empty: the store's default path
    std::string logPath;
    std::string scriptPath;
    std::string screenshotPath;
    std::string adsSettingsPath;  // empty: assets/ads.json
    std::optional<double> seconds;
    float renderScale = 0;  // --render-scale: the 3D picture's share of the window; 0 follows the frame time
    std::optional<double> soakMinutes;  // --soak: simulated minutes of the random player
    std::uint32_t seed = Engine::Random::DefaultSeed;
    bool seedGiven = false;  // --seed was given; otherwise a window run seeds from the clock
    std::string recordPath;  // --record: the run's recording
    std::string replayPath;  // --replay: play this recording instead
    bool force = false;      // --force: replay a recording of another version or content
    std::string replaysFolder;  // --replays: keep the attempts there (any run, scripts too)
};

// False with a one-line message on an unknown option, a missing or invalid value, or options
// that do not go together.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The player's options, in one screen.
std::string UsageText();
// The playtest script's commands (--help-script).
std::string ScriptUsageText();
// "parking 0.3.0"
std::string VersionText();

}  // namespace App
