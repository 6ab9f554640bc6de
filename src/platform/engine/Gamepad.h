#pragma once
// The game pad, one at a time, fed like the keys: the window from the system's game-controller
// layer, a script with its `pad` commands. The runtime latches it with the rest of the input at
// the start of a frame, and PadMapping makes the driving axes of it.
//   left stick x        the axis "Horizontal" (past a dead zone)
//   right/left trigger  the axis "Vertical": forward, and brake then reverse
//   A, Y, X             read by the game: the handbrake held, the next camera, a career
//                       level's way hint
//   Start               clicks the shown PauseButton, as Escape does
//   B                   closes the shown window, as Escape does (see UiFocus)
//   D-pad, left stick   move the menus' focus; A taps it (see UiFocus)
#include <string>

namespace Engine {

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight
};
inline constexpr int PadAxisCount = 6;
inline constexpr int PadButtonCount = 15;

struct InputFrame;

class Pad {
public:
    // ---- what the game reads ----
    static bool Connected();
    static const std::string& Name();
    // Sticks -1 .. +1 (y positive down, as the pads give it), triggers 0 .. 1, as fed.
    static float Axis(PadAxis a);
    static bool Held(PadButton b);
    static bool Pressed(PadButton b);  // went down this frame

    // Asks the pad to rumble (strength 0 .. 1, for seconds); the window plays it where the pad can.
    static void Rumble(float strength, float seconds);

    // ---- what feeders call ----
    // Plugged in or pulled out. Pulled out, every axis and button goes back to rest at once.
    static void FeedConnected(bool connected, const std::string& name = "");
    // Plugged in as fed so far (before the next latch).
    static bool ConnectedFed();
    static void FeedAxis(PadAxis a, float value);
    static void FeedButton(PadButton b, bool down);
    // The last rumble asked for since the last take, if any.
    static bool TakeRumble(float& strength, float& seconds);

    // ---- runtime ----
    static void Latch();
    // Muted with the input (Input::Mute): no axis, button or press reads as moved.
    static void Mute(bool on);
    static void Reset();
    // The latched state into a frame of input, and back (recordings and replays).
    static void CaptureInto(InputFrame& frame);
    static void Impose(const InputFrame& frame);
};

// The names scripts and logs use: "leftx" .. "righttrigger", "a" .. "dpright".
bool ParsePadAxis(const std::string& name, PadAxis& out);
bool ParsePadButton(const std::string& name, PadButton& out);

// The pad's driving axes, run by the runtime before the latch.
class PadMapping {
public:
    static constexpr float DeadZone = 0.2f;  // of the stick's travel, ignored around the centre
    // The stick past the dead zone, rescaled so the edge of the zone is 0 and full travel is 1.
    static float Steer(float stickX);
    // Forward from the right trigger, brake and reverse from the left.
    static float Throttle(float rightTrigger, float leftTrigger);

    // Feeds "Horizontal" and "Vertical" from the pad as fed so far; an axis at rest is fed once
    // when it comes to rest, so the keys and other feeders keep it otherwise.
    static void Advance();
    static void Reset();
};

}  // namespace Engine
