/*
 * Gathers what feeders report between frames and turns it, in Latch, into the state the game reads
 * for a frame. Levels such as held keys, axes and the pointer stay in the feed across latches,
 * while presses, releases and wheel movement are cleared by each one. Readers of the latched state
 * go through Seen, which shows an empty state while muted; PointerPosition alone bypasses it.
 * Capture and Impose copy and replace the latched state without touching the feed. Key names and
 * labels come from a table built from the same list as the Key enum.
 */
#include "platform/engine/Input.h"

#include <iterator>

#include "platform/engine/Gamepad.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/UiFocus.h"

namespace Engine {

namespace {
struct FedTouch {
    Vec2 position{0};
    bool began = false;
    bool ended = false;  // lifted; it goes from the list after the next latch
};
struct Fed {
    std::map<std::string, float> axes;
    std::map<int, FedTouch> touches;
    // Recorded on the press and kept through the release, so the latch can tell whether the button
    // stands for a finger already listed.
    bool buttonFromTouch = false;
    std::set<Key> held;
    std::set<Key> wentDown;  // since the last latch
    bool button = false;
    bool buttonDown = false, buttonUp = false;
    Vec2 pointer{0};
    Vec2 scroll{0};
};
struct Latched {
    std::map<std::string, float> axes;
    std::set<Key> held, pressed;
    bool button = false, buttonDown = false, buttonUp = false;
    Vec2 pointer{0}, pointerDelta{0}, scroll{0};
    std::vector<Touch> touches;
};
struct State {
    Fed fed;
    Latched now;
    Latched quiet;  // what a muted input shows: nothing held, pressed, moved or touched
    bool muted = false;
    Vec2 screen{CanvasWidth, CanvasHeight};
    bool touchScreen = false;
    Device last = Device::Keyboard;
    std::vector<Touch> touchesBefore;  // the last latch's touches, while the next is made
};
State& St() {
    static State s;
    return s;
}
// Nothing writes to quiet, so it stays at its defaults. Latching goes on into now meanwhile, and
// unmuting shows the current frame at once.
const Latched& Seen() { return St().muted ? St().quiet : St().now; }
}  // namespace

float Input::Axis(const std::string& name) {
    auto& a = Seen().axes;
    auto it = a.find(name);
    return it == a.end() ? 0.f : it->second;
}
bool Input::KeyHeld(Key k) { return Seen().held.count(k) > 0; }
bool Input::KeyPressed(Key k) { return Seen().pressed.count(k) > 0; }
bool Input::AnyKeyPressed() { return !Seen().pressed.empty(); }
bool Input::ButtonHeld() { return Seen().button; }
bool Input::ButtonWentDown() { return Seen().buttonDown; }
bool Input::ButtonWentUp() { return Seen().buttonUp; }
Vec2 Input::PointerPosition() { return St().now.pointer; }
Vec2 Input::PointerDelta() { return Seen().pointerDelta; }
Vec2 Input::Scroll() { return Seen().scroll; }
const std::vector<Touch>& Input::Touches() { return Seen().touches; }
// The pad keeps a flag of its own, so the two have to be switched together.
void Input::Mute(bool on) {
    St().muted = on;
    Pad::Mute(on);
}
bool Input::Muted() { return St().muted; }
Vec2 Input::ScreenSize() { return St().screen; }
bool Input::HasTouchScreen() { return St().touchScreen; }
Device Input::LastDevice() { return St().last; }
void Input::SetTouchScreen(bool present) { St().touchScreen = present; }
void Input::NoteDevice(Device d) { St().last = d; }
bool Input::KeyFed(Key k) { return St().fed.held.count(k) > 0; }

// The value is latched anew every frame until another is fed, so a feeder has to send 0 to let an
// axis go.
void Input::FeedAxis(const std::string& name, float value) { St().fed.axes[name] = value; }
void Input::FeedKey(Key k, bool down) {
    auto& f = St().fed;
    if (down) {
        // Key repeat while the key is held must not count as another press.
        if (!f.held.count(k)) f.wentDown.insert(k);
        f.held.insert(k);
        St().last = Device::Keyboard;
    } else {
        f.held.erase(k);
    }
}
// Presses not latched yet are kept: such a key reads as pressed in the next frame, though not as
// held.
void Input::ReleaseKeys() { St().fed.held.clear(); }
void Input::FeedButton(bool down, bool fromTouch) {
    auto& f = St().fed;
    if (down && !f.button) {
        f.buttonDown = true;
        f.buttonFromTouch = fromTouch;
        // For a press made from a finger, FeedTouch is what notes the device.
        if (!fromTouch) St().last = Device::Pointer;
    }
    if (!down && f.button) f.buttonUp = true;
    f.button = down;
}
void Input::FeedTouch(int id, TouchPhase phase, Vec2 position) {
    auto& touches = St().fed.touches;
    auto it = touches.find(id);
    if (phase == TouchPhase::Down) {
        // A second Down for an id still in the list starts it over, which also cancels a lift
        // waiting for the latch.
        touches[id] = FedTouch{position, true, false};
        St().last = Device::Touch;
        return;
    }
    // A move or lift of a finger that never went down is dropped.
    if (it == touches.end()) return;
    it->second.position = position;
    // The lift is only marked; erasing the finger here would lose a tap that begins and ends
    // between two latches.
    if (phase == TouchPhase::Up) it->second.ended = true;
}
void Input::FeedPointer(Vec2 p) { St().fed.pointer = p; }
// Wheel steps add up until the latch, so several events in one frame all count.
void Input::FeedScroll(Vec2 d) { St().fed.scroll += d; }
void Input::SetScreenSize(Vec2 size) { St().screen = size; }

void Input::Latch() {
    auto& s = St();
    auto& f = s.fed;
    // Filled in place: assigning the maps and sets over last frame's reuses their nodes, so a
    // frame's latch allocates nothing once the same axes and keys come round.
    Latched& n = s.now;
    // Has to be taken before n.pointer is overwritten below.
    const Vec2 delta = f.pointer - n.pointer;
    // Keeps the previous touches for the finger movement worked out below, and reuses their
    // storage.
    s.touchesBefore.swap(n.touches);
    n.touches.clear();
    n.axes = f.axes;
    n.held = f.held;
    n.pressed = f.wentDown;
    // A press and release fed between two frames still counts as held for this frame.
    n.button = f.button || (f.buttonDown && f.buttonUp);
    n.buttonDown = f.buttonDown;
    n.buttonUp = f.buttonUp;
    n.pointer = f.pointer;
    n.pointerDelta = delta;
    n.scroll = f.scroll;
    // The test looks at the feed, where the derived value is not stored; once a feeder has set the
    // axis, the mouse no longer drives it until a reset. A move of 15 pixels to the right gives
    // 1.5.
    if (!f.axes.count("Mouse X")) n.axes["Mouse X"] = n.pointerDelta.x * MouseAxisPerPixel;
    if (!f.axes.count("Mouse Y")) n.axes["Mouse Y"] = n.pointerDelta.y * MouseAxisPerPixel;
    // Pushed first, so touch 0 comes ahead of the fingers. In the frame of the press its delta is
    // zero, because the pointer's way to that point is no drag.
    if (n.button && !f.buttonFromTouch)
        n.touches.push_back({0, n.pointer, n.buttonDown ? Vec2(0) : n.pointerDelta, n.buttonDown});
    for (auto& [id, t] : f.touches) {
        // Stays zero for a new finger, or for one the previous list does not hold. A finger at x
        // 100 in the last latch and 130 now has moved 30.
        Vec2 moved{0};
        if (!t.began)
            for (const auto& before : s.touchesBefore)
                if (before.id == id) moved = t.position - before.position;
        n.touches.push_back({id, t.position, moved, t.began});
    }
    // A finger lifted since the last latch was seen for this one frame.
    for (auto it = f.touches.begin(); it != f.touches.end();) {
        // Cleared only after the copy above, so a finger shows as begun in a single latch.
        it->second.began = false;
        it = it->second.ended ? f.touches.erase(it) : std::next(it);
    }
    f.wentDown.clear();
    f.buttonDown = f.buttonUp = false;
    f.scroll = Vec2(0);
}

void Input::Reset() {
    // The touch screen is set only once, so wiping it would lose it for good; the screen size is
    // kept along with it. The mute is not kept.
    auto screen = St().screen;
    bool touchScreen = St().touchScreen;
    St() = State{};
    St().screen = screen;
    St().touchScreen = touchScreen;
    KeyMapping::Reset();
    Pad::Reset();
    PadMapping::Reset();
    UiFocus::Reset();
}

// Reads the latched state directly, so a muted frame is captured with its real input. Key number
// 70 goes to word 70 / 64 = 1, bit 70 % 64 = 6.
InputFrame Input::Capture() {
    const auto& s = St();
    InputFrame f;
    f.axes = s.now.axes;
    for (Key k : s.now.held) f.held[static_cast<int>(k) / 64] |= 1ull << (static_cast<int>(k) % 64);
    for (Key k : s.now.pressed) f.pressed[static_cast<int>(k) / 64] |= 1ull << (static_cast<int>(k) % 64);
    f.button = s.now.button;
    f.buttonDown = s.now.buttonDown;
    f.buttonUp = s.now.buttonUp;
    f.pointer = s.now.pointer;
    f.pointerDelta = s.now.pointerDelta;
    f.scroll = s.now.scroll;
    f.touches = s.now.touches;
    f.screen = s.screen;
    f.touchScreen = s.touchScreen;
    f.last = s.last;
    Pad::CaptureInto(f);
    return f;
}

void Input::Impose(const InputFrame& f) {
    auto& s = St();
    Latched n;
    n.axes = f.axes;
    for (int k = 0; k < KeyCount; ++k) {
        if ((f.held[k / 64] >> (k % 64)) & 1) n.held.insert(static_cast<Key>(k));
        if ((f.pressed[k / 64] >> (k % 64)) & 1) n.pressed.insert(static_cast<Key>(k));
    }
    n.button = f.button;
    n.buttonDown = f.buttonDown;
    n.buttonUp = f.buttonUp;
    n.pointer = f.pointer;
    n.pointerDelta = f.pointerDelta;
    n.scroll = f.scroll;
    n.touches = f.touches;
    s.now = std::move(n);
    // These three are not part of the feed, so a latch does not bring the old values back; they
    // stay until set again.
    s.screen = f.screen;
    s.touchScreen = f.touchScreen;
    s.last = f.last;
    Pad::Impose(f);
}

namespace {
struct KeyText {
    Key key;
    const char* name;
    const char* label;
};
#define PARKING_KEY_TEXT(k, text, label) {Key::k, text, label},
// Expanded from the same list as the enum, so entry i describes Key(i). KeyName and KeyLabel index
// by that and need a key from the list.
constexpr KeyText KeyTexts[] = {PARKING_KEYS(PARKING_KEY_TEXT)};
#undef PARKING_KEY_TEXT
}  // namespace

// The match is exact, case included, and out is left alone when nothing matches.
bool ParseKeyName(const std::string& name, Key& out) {
    for (const KeyText& k : KeyTexts)
        if (name == k.name) {
            out = k.key;
            return true;
        }
    return false;
}

// Key names are tried first, so they win over an action of the same name. An action with no key
// bound gives false and leaves out unchanged.
bool ParseKey(const std::string& name, Key& out) {
    if (ParseKeyName(name, out)) return true;
    Action a;
    if (!ParseAction(name, a)) return false;
    const auto k = KeyBindings::Current().FirstKey(a);
    if (k) out = *k;
    return k.has_value();
}

const char* KeyName(Key k) { return KeyTexts[static_cast<int>(k)].name; }
const char* KeyLabel(Key k) { return KeyTexts[static_cast<int>(k)].label; }

}  // namespace Engine
