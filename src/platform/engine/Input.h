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

// Every key the game knows, with its name in scripts and the settings file and its label on
// screen. The window maps the physical keys (layout independent) onto these.
#define PARKING_KEYS(KEY_)                                                                                      \
    KEY_(Space, "space", "Space") KEY_(Enter, "enter", "Enter") KEY_(Escape, "escape", "Esc") KEY_(Tab, "tab", "Tab")     \
    KEY_(Backspace, "backspace", "Backspace") KEY_(Shift, "shift", "Shift") KEY_(Ctrl, "ctrl", "Ctrl")                 \
    KEY_(Alt, "alt", "Alt") KEY_(Up, "up", "Up") KEY_(Down, "down", "Down") KEY_(Left, "left", "Left")                    \
    KEY_(Right, "right", "Right") KEY_(Insert, "insert", "Insert") KEY_(Delete, "delete", "Delete")                   \
    KEY_(Home, "home", "Home") KEY_(End, "end", "End") KEY_(PageUp, "pageup", "Page Up")                              \
    KEY_(PageDown, "pagedown", "Page Down") KEY_(A, "a", "A") KEY_(B, "b", "B") KEY_(C, "c", "C") KEY_(D, "d", "D")         \
    KEY_(E, "e", "E") KEY_(F, "f", "F") KEY_(G, "g", "G") KEY_(H, "h", "H") KEY_(I, "i", "I") KEY_(J, "j", "J") KEY_(K, "k", "K") \
    KEY_(L, "l", "L") KEY_(M, "m", "M") KEY_(N, "n", "N") KEY_(O, "o", "O") KEY_(P, "p", "P") KEY_(Q, "q", "Q") KEY_(R, "r", "R") \
    KEY_(S, "s", "S") KEY_(T, "t", "T") KEY_(U, "u", "U") KEY_(V, "v", "V") KEY_(W, "w", "W") KEY_(X, "x", "X") KEY_(Y, "y", "Y") \
    KEY_(Z, "z", "Z") KEY_(Num0, "0", "0") KEY_(Num1, "1", "1") KEY_(Num2, "2", "2") KEY_(Num3, "3", "3")                   \
    KEY_(Num4, "4", "4") KEY_(Num5, "5", "5") KEY_(Num6, "6", "6") KEY_(Num7, "7", "7") KEY_(Num8, "8", "8")                \
    KEY_(Num9, "9", "9") KEY_(F1, "f1", "F1") KEY_(F2, "f2", "F2") KEY_(F3, "f3", "F3") KEY_(F4, "f4", "F4")                \
    KEY_(F5, "f5", "F5") KEY_(F6, "f6", "F6") KEY_(F7, "f7", "F7") KEY_(F8, "f8", "F8") KEY_(F9, "f9", "F9")                \
    KEY_(F10, "f10", "F10") KEY_(F11, "f11", "F11") KEY_(F12, "f12", "F12") KEY_(Minus, "minus", "-")                    \
    KEY_(Equals, "equals", "=") KEY_(Plus, "plus", "+") KEY_(Comma, "comma", ",") KEY_(Period, "period", ".") KEY_(Slash, "slash", "/")          \
    KEY_(Semicolon, "semicolon", ";") KEY_(Quote, "quote", "'") KEY_(LeftBracket, "leftbracket", "[")                 \
    KEY_(RightBracket, "rightbracket", "]") KEY_(Backslash, "backslash", "\\") KEY_(Backquote, "backquote", "`")

#define PARKING_KEY_ENUM(name, text, label) name,
enum class Key { PARKING_KEYS(PARKING_KEY_ENUM) };
#undef PARKING_KEY_ENUM
#define PARKING_KEY_ONE(name, text, label) +1
inline constexpr int KeyCount = 0 PARKING_KEYS(PARKING_KEY_ONE);
#undef PARKING_KEY_ONE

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
static_assert(KeyCount <= 128, "an input frame holds 128 keys");
struct InputFrame {
    std::map<std::string, float> axes;
    std::array<std::uint64_t, 2> held{}, pressed{};  // bit i % 64 of word i / 64: Key(i)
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

// A key by its name ("space", "f11", "a"), or an action of the key bindings by its name
// ("forward", "handbrake"; KeyBindings.h): the first key the player bound to it.
bool ParseKey(const std::string& name, Key& out);
// The key's name alone (no actions).
bool ParseKeyName(const std::string& name, Key& out);
const char* KeyName(Key k);   // "pageup"
const char* KeyLabel(Key k);  // "Page Up", as the settings show it

}  // namespace Engine
