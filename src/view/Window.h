#pragma once
// The game window: SDL2 + OpenGL 3.3 drawing the live scene from its camera with the UI on top.
#include <functional>
#include <string>

#include "platform/engine/Runtime.h"

namespace View {

struct WindowOptions {
    int width = 1280, height = 720;
    std::string screenshot;  // take one after `seconds` (after the first frame when < 0), then close
    double seconds = -1;     // run this long (real seconds), then close; < 0: until closed
    bool vsync = true;
};

// Whether a display can be opened.
bool DisplayAvailable();

// Runs frames on the real clock until the window closes, the game quits, `seconds` pass or
// perFrame returns false (the script driver's hook). Returns the exit status.
int RunWindow(Engine::Runtime& runtime, const WindowOptions& options, const std::function<bool()>& perFrame = {});

// Writes the last drawn frame as PNG; false without a window or when the file cannot be written.
bool SaveScreenshot(const std::string& path);

}  // namespace View
