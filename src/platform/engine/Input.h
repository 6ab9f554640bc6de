#pragma once
// The input facade. The window, the script driver and tests feed it between frames; the runtime
// latches what was fed at the start of each frame, and the game reads the latched state.
// Positions are screen pixels with the origin at the lower-left corner.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// Plus and Minus zoom the top view (the main row's =/+ and - keys, and the keypad's).
enum class Key { Space, C, Escape, F12, Up, Down, Left, Right, W, A, S, D, Enter, Tab, Shift, H, Plus, Minus };

struct Touch {
    int id = 0;
    Vec2 position{0};
    Vec2 delta{0};       // movement since the last frame, pixels
    bool began = false;  // it went down since the last frame
    bool operator==(const Touch&) const = default;
};

enum class TouchPhase { Down, Move, Up };

// What the player touched last: the driving hint speaks of that device's controls.
enum class Device { Keyboard, Pointer, Touch, Pad };

// Everything the game reads of the input in one frame, after the key and pad mappings: what a
// recording keeps and a replay imposes in place of the live input.
struct InputFrame {
    std::map<std::string, float> axes;
    std::uint32_t held = 0, pressed = 0;  // bit i: Key(i)
    bool button = false, buttonDown = false, buttonUp = false;
    Vec2 pointer{0}, pointerDelta{0}, scroll{0};
    std::vector<Touch> touches;
    Vec2 screen{0};
    bool touchScreen = false;
    Device last = Device::Keyboard;
    bool padConnected = false;
    std::array<float, 6> padAxes{};
    std::uint32_t padHeld = 0, padPressed = 0;  // bit i: PadButton(i)
    bool operator==(const InputFrame&) const = default;
};

class Input {
public:
    // ---- what the game reads ----
    static float Axis(const std::string& name);
    static bool KeyHeld(Key k);
    static bool KeyPressed(Key k);  // went down this frame
    static bool AnyKeyPressed();
    static bool ButtonHeld();       // button 0
    static bool ButtonWentDown();
    static bool ButtonWentUp();
    static Vec2 PointerPosition();
    static Vec2 PointerDelta();
    static Vec2 Scroll();  // wheel movement this frame; y is the vertical wheel
    // While button 0 is held the pointer is also touch 0, so phone-style controls work; the
    // fingers of a touch screen follow with their own ids (from 1), in the order of their ids.
    static const std::vector<Touch>& Touches();
    // The machine has a touch screen (set once by the window; a headless run has none).
    static bool HasTouchScreen();
    static Device LastDevice();
    static Vec2 ScreenSize();
    // Held as fed so far, before the next latch (for the key mapping).
    static bool KeyFed(Key k);

    // ---- what feeders call ----
    static void FeedAxis(const std::string& name, float value);
    // Raw keys; KeyMapping turns them into the driving axes and the pause key each frame.
    static void FeedKey(Key k, bool down);
    // Every key fed as held goes up (the window lost focus).
    static void ReleaseKeys();
    // Button 0. A press the window made up from a finger (fromTouch) is no touch 0: the finger
    // is in the touch list already.
    static void FeedButton(bool down, bool fromTouch = false);
    // A finger of a touch screen: ids from 1, each kept from Down through Move to Up.
    static void FeedTouch(int id, TouchPhase phase, Vec2 position);
    static void SetTouchScreen(bool present);
    static void NoteDevice(Device d);
    static void FeedPointer(Vec2 position);
    static void FeedScroll(Vec2 delta);
    static void SetScreenSize(Vec2 size);
    // Mouse movement in pixels becomes the axes "Mouse X" and "Mouse Y" (0.1 per pixel) unless
    // a feeder sets those axes itself.
    static constexpr float MouseAxisPerPixel = 0.1f;

    // ---- runtime ----
    static void Latch();  // step 1 of a frame
    // While muted (a full-screen advert covers the scene) the readers above, the pad's
    // included, see no key, button, touch, axis or wheel: nothing of the player's reaches the
    // scene. The pointer's position stays.
    static void Mute(bool on);
    static bool Muted();
    // What is drawn over the cover reads the input as it came, for as long as it holds one.
    class Unmuted {
    public:
        Unmuted() : _was(Muted()) { Mute(false); }
        ~Unmuted() { Mute(_was); }
        Unmuted(const Unmuted&) = delete;
        Unmuted& operator=(const Unmuted&) = delete;

    private:
        bool _was;
    };
    static void Reset();
    // What the game reads this frame (after the latch), the pad's latched state included.
    static InputFrame Capture();
    // Replaces what the game reads this frame; the next latch starts from the live feed again.
    static void Impose(const InputFrame& frame);
};

bool ParseKey(const std::string& name, Key& out);

}  // namespace Engine
