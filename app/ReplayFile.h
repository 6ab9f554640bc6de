#pragma once
// A recorded run: where it starts, the state it starts from and what the game read each frame.
// The file format (versioned, zlib-compressed) is described in docs/replays.md.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/PreferenceStore.h"

namespace App {

// 2 keeps the key bindings; a file of version 1 plays on the default bindings.
inline constexpr std::uint16_t ReplayFormatVersion = 2;
// Bounds on what a file may hold: an hour of frames, a file of a few megabytes.
inline constexpr std::size_t MaxReplayBytes = 4u << 20;
inline constexpr std::size_t MaxReplayRawBytes = 64u << 20;
inline constexpr std::size_t MaxReplayFrames = 60u * 60 * 60;
// A window's frame times are kept in these steps a second (a tenth of a millisecond).
inline constexpr double FrameTimeUnits = 10000;
// A recording keeps axes in these steps a unit (the recorded run reads them so too): two bytes
// where a float would take four that do not compress.
inline constexpr float AxisUnits = 4096;
float QuantizeAxis(float value);

struct ReplayFrame {
    // The advances of the two clocks: real time, and game time where it was not the same.
    double realDelta = 0;
    bool gameFollowsScale = true;  // game time advanced as much as real time
    double gameDelta = 0;
    // A full-screen advert covered the scene (its UI took no presses).
    bool covered = false;
    Engine::InputFrame input;
};

// The end of a parking attempt seen during the run.
struct ReplayOutcome {
    int level = 0;
    bool finished = false;
    int stars = 0, touches = 0;
    float timeLeft = 0;
    std::uint64_t frame = 0;  // the frame of the run it ended on
    bool operator==(const ReplayOutcome&) const = default;
};

// Where a run (or an attempt) stood at its last frame.
struct ReplayEnd {
    std::string scene;
    bool inLevel = false;  // a parking level was live: its touches and clock follow
    int touches = 0;
    float timeLeft = 0;
    int coins = 0;  // coins collected in free drive, all told
    bool operator==(const ReplayEnd&) const = default;
};

// The car's pose every GhostStep frames, to the millimetre, for a ghost to drive by.
inline constexpr int GhostStep = 12;
struct GhostPose {
    bool car = false;  // no car yet (or none): the ghost is hidden
    Engine::Vec3 position{0};
    Engine::Quat rotation{1, 0, 0, 0};
};

struct ContentHash {
    std::string file;  // its name in the data folder
    std::uint64_t hash = 0;
};

struct Recording {
    std::string gameVersion;
    std::vector<ContentHash> content;
    std::string firstScene;  // the scene the run starts in
    // The game's random source at the start: its seed and how many numbers it had drawn.
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;
    // What the run starts from: the mode, level, car and its paint (also in the store below).
    std::string mode;
    int level = 0, car = 0, paint = 0;
    std::vector<Engine::PrefEntry> prefs;  // the whole store at the start
    // The wall clock at the start (local and UTC, seconds since 0001-01-01); the run reads it
    // advancing with real time from there.
    double wallLocal = 0, wallUtc = 0;
    // The engine's clocks and frame count at the start (not zero for an attempt).
    double gameNow = 0, realNow = 0;
    std::uint64_t frameCount = 0;
    // Adverts closed by themselves (headless, the demo) rather than at the player's close button.
    bool adsCloseByThemselves = true;
    // Adverts were on screen (the window's overlay): they covered the scene and took presses.
    bool advertsOnScreen = false;
    std::string adsSettings;  // the ad SDK's settings file, when not the content's own
    // The player's key bindings: the game reads the handbrake, the camera, the hint and the pause
    // through them from the recorded keys, so a replay reads the keys as the recorded run did.
    Engine::KeyBindings::Table keys = Engine::KeyBindings().All();
    std::vector<ReplayFrame> frames;
    // A hash of the car's pose at the end of every 60th frame (0 where no car was driving).
    std::vector<std::uint64_t> poseHashes;
    std::vector<ReplayOutcome> outcomes;
    ReplayEnd end;
    std::vector<GhostPose> track;  // after frames GhostStep, 2 GhostStep, ...
};

std::string EncodeReplay(const Recording& r);
// False with the reason (one line, without the file's name) when the bytes are no replay of a
// version this build reads, are cut short, corrupted or outside the bounds above.
bool DecodeReplay(const std::string& bytes, Recording& out, std::string& why);

bool LoadReplay(const std::string& path, Recording& out, std::string& why);
// Writes through a temporary file beside it, so a full disk leaves no half file.
bool SaveReplay(const std::string& path, const Recording& r, std::string& why);

}  // namespace App
