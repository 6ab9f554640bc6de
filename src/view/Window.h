#pragma once
// The game window: SDL2 + OpenGL 3.3 drawing the live scene from its camera with the UI on top.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Runtime.h"

namespace View {

struct WindowOptions {
    int width = 1280, height = 720;
    std::string screenshot;  // take one after `seconds` (after the first frame when < 0), then close
    double seconds = -1;     // run this long (real seconds), then close; < 0: until closed
    bool vsync = true;
    // The share of the window's size the 3D picture is drawn at, from 0.5 to 1; 0: it follows the
    // frame time (see RenderScale), for a player's own run.
    float renderScale = 0;
    // A player's own run: the window opens at the size and place the player's settings remember
    // (a new player's at the display's scale), full screen if they say so, with their vsync,
    // frame-rate cap and render scale, and a window moved or resized is remembered at the end.
    // Otherwise (tests, scripts) it opens at width x height with the options above.
    bool playerSettings = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed, for this run
    // Losing focus or being minimised opens the scene's leave window (its pause button) and
    // silences the sound, while the player's settings say so. Off for runs without a player (a
    // playtest, the attract mode, a screenshot), whose machine's focus comes and goes.
    bool focusPause = true;
    // Runs each frame in place of runtime.Frame(dt), given the window's real advance: a replay's
    // controls pause it (drawing through runtime.onDraw without a frame), slow it down, speed it
    // up or scrub it.
    std::function<void(double dt)> frame;
};

// Whether a display can be opened.
bool DisplayAvailable();

// Runs frames on the real clock until the window closes, the game quits, `seconds` pass or
// perFrame returns false (the script driver's hook). Returns the exit status.
int RunWindow(Engine::Runtime& runtime, const WindowOptions& options, const std::function<bool()>& perFrame = {});

// What the running window's last frame drew (zeros without one), for the benchmark: the share
// of the window's size its 3D picture had, its draw calls and triangles (the sun's map apart),
// and, over the window's life, how often the static casters' shadow was drawn again.
struct FrameFigures {
    float renderScale = 0;
    int drawCalls = 0, triangles = 0, shadowDrawCalls = 0, shadowTriangles = 0;
    int staticShadowDraws = 0;  // how often the static casters' share of the sun's map was drawn
};
FrameFigures LastFrameFigures();

// Whether the running window is full screen, and its size in screen units and pixels (zeros
// without one), for the tests.
struct WindowState {
    bool fullscreen = false;
    int width = 0, height = 0, pixelsW = 0, pixelsH = 0;
};
WindowState CurrentWindow();
// The notice the window shows at its foot right now (a screenshot's file), empty if none.
std::string CurrentNotice();

// Writes the last drawn frame as PNG; false without a window or when the file cannot be written.
bool SaveScreenshot(const std::string& path);

}  // namespace View
