#include "platform/engine/Input.h"

#include "platform/engine/KeyMapping.h"

namespace Engine {

namespace {
struct Fed {
    std::map<std::string, float> axes;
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
    Vec2 screen{CanvasWidth, CanvasHeight};
};
State& St() {
    static State s;
    return s;
}
}  // namespace

float Input::Axis(const std::string& name) {
    auto& a = St().now.axes;
    auto it = a.find(name);
    return it == a.end() ? 0.f : it->second;
}
bool Input::KeyHeld(Key k) { return St().now.held.count(k) > 0; }
bool Input::KeyPressed(Key k) { return St().now.pressed.count(k) > 0; }
bool Input::ButtonHeld() { return St().now.button; }
bool Input::ButtonWentDown() { return St().now.buttonDown; }
bool Input::ButtonWentUp() { return St().now.buttonUp; }
Vec2 Input::PointerPosition() { return St().now.pointer; }
Vec2 Input::PointerDelta() { return St().now.pointerDelta; }
Vec2 Input::Scroll() { return St().now.scroll; }
const std::vector<Touch>& Input::Touches() { return St().now.touches; }
Vec2 Input::ScreenSize() { return St().screen; }
bool Input::KeyFed(Key k) { return St().fed.held.count(k) > 0; }

void Input::FeedAxis(const std::string& name, float value) { St().fed.axes[name] = value; }
void Input::FeedKey(Key k, bool down) {
    auto& f = St().fed;
    if (down) {
        if (!f.held.count(k)) f.wentDown.insert(k);
        f.held.insert(k);
    } else {
        f.held.erase(k);
    }
}
void Input::ReleaseKeys() { St().fed.held.clear(); }
void Input::FeedButton(bool down) {
    auto& f = St().fed;
    if (down && !f.button) f.buttonDown = true;
    if (!down && f.button) f.buttonUp = true;
    f.button = down;
}
void Input::FeedPointer(Vec2 p) { St().fed.pointer = p; }
void Input::FeedScroll(Vec2 d) { St().fed.scroll += d; }
void Input::SetScreenSize(Vec2 size) { St().screen = size; }

void Input::Latch() {
    auto& s = St();
    auto& f = s.fed;
    Latched n;
    n.axes = f.axes;
    n.held = f.held;
    n.pressed = f.wentDown;
    // A press and release fed between two frames still counts as held for this frame.
    n.button = f.button || (f.buttonDown && f.buttonUp);
    n.buttonDown = f.buttonDown;
    n.buttonUp = f.buttonUp;
    n.pointer = f.pointer;
    n.pointerDelta = f.pointer - s.now.pointer;
    n.scroll = f.scroll;
    if (!f.axes.count("Mouse X")) n.axes["Mouse X"] = n.pointerDelta.x * MouseAxisPerPixel;
    if (!f.axes.count("Mouse Y")) n.axes["Mouse Y"] = n.pointerDelta.y * MouseAxisPerPixel;
    if (n.button) n.touches.push_back({0, n.pointer, n.buttonDown ? Vec2(0) : n.pointerDelta});
    s.now = std::move(n);
    f.wentDown.clear();
    f.buttonDown = f.buttonUp = false;
    f.scroll = Vec2(0);
}

void Input::Reset() {
    auto screen = St().screen;
    St() = State{};
    St().screen = screen;
    KeyMapping::Reset();
}

bool ParseKey(const std::string& name, Key& out) {
    static const std::map<std::string, Key> names{
        {"space", Key::Space}, {"c", Key::C},       {"escape", Key::Escape}, {"f12", Key::F12},
        {"up", Key::Up},       {"down", Key::Down}, {"left", Key::Left},     {"right", Key::Right},
        {"w", Key::W},         {"a", Key::A},       {"s", Key::S},           {"d", Key::D},
        {"enter", Key::Enter}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

}  // namespace Engine
