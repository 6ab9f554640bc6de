#pragma once
// The controls of a replay in the window, drawn over the scene along its foot: play and pause,
// the speeds, a timeline that shows where the replay stands and takes clicks and drags, the
// camera and the way out, with the keys that do the same written beside them. The bar only
// draws and says what lies under a point; the replay acts on it.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "view/UiPainter.h"

namespace View {

// The speeds a replay plays at, slowest first; 1x is the recorded pace.
inline constexpr double ReplaySpeeds[] = {0.25, 0.5, 1, 2, 4};
inline constexpr int ReplaySpeedCount = 5;
inline constexpr int ReplayNormalSpeed = 2;

struct ReplayBarState {
    std::string title;  // what is played: "Career level 1"
    bool paused = false;
    bool atEnd = false;
    int speed = ReplayNormalSpeed;  // into ReplaySpeeds
    double seconds = 0, length = 0;  // where it stands and how long it runs, recorded seconds
    std::vector<double> marks;       // where an attempt ended, recorded seconds
    bool cameras = false;            // the scene has cameras to switch
    // The keys of the player's bindings for pausing and for the next camera, as the settings
    // show them ("Esc", "C").
    std::string pauseKey, cameraKey;
};

enum class ReplayControl { None, PlayPause, Speed, Timeline, Camera, Leave };

struct ReplayHit {
    ReplayControl control = ReplayControl::None;
    int speed = 0;     // for Speed: which
    double share = 0;  // for Timeline: how far along, 0..1
};

// What lies under a point of the canvas (the bar's whole strip takes the point: None off it).
ReplayHit HitReplayBar(Engine::Vec2 canvas);
// Whether the point lies on the bar's strip at all.
bool OnReplayBar(Engine::Vec2 canvas);
// How far along the timeline a point lies, held to 0..1 (a drag that leaves the bar).
double TimelineShare(Engine::Vec2 canvas);

void DrawReplayBar(const ReplayBarState& state, UiPainter& painter);

// "1:05.3": minutes, seconds and tenths.
std::string ReplayClock(double seconds);

}  // namespace View
