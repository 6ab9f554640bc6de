/*
 * Keeps one pad's state in two copies: feeders write the fed one, and Latch copies it whole into
 * the one the game reads. Presses are gathered between latches, handed over by Latch and cleared
 * there. PadMapping::Advance reads the fed copy, so it has to run before the latch for its axes to
 * reach the same frame. CaptureInto and Impose carry the latched copy to and from an InputFrame.
 * Muting hides axes and buttons from the readers, while feeding, latching and capture go on.
 */
#include "platform/engine/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/engine/Input.h"

namespace Engine {

namespace {
struct PadState {
    bool connected = false;
    std::string name;
    std::array<float, PadAxisCount> axes{};
    std::array<bool, PadButtonCount> held{};
    // Set when a button goes from up to down and kept until the latch, so a tap pressed and
    // released between two frames still reads as pressed.
    std::array<bool, PadButtonCount> wentDown{};
};
struct State {
    PadState fed, now;
    std::array<bool, PadButtonCount> pressed{};
    bool rumble = false;
    float strength = 0, seconds = 0;
    float steerFed = 0, throttleFed = 0;  // what PadMapping fed last
    bool muted = false;
};
State& St() {
    static State s;
    return s;
}
int I(PadAxis a) { return static_cast<int>(a); }
int I(PadButton b) { return static_cast<int>(b); }
}  // namespace

bool Pad::Connected() { return St().now.connected; }
const std::string& Pad::Name() { return St().now.name; }
float Pad::Axis(PadAxis a) { return St().muted ? 0.f : St().now.axes[I(a)]; }
bool Pad::Held(PadButton b) { return !St().muted && St().now.held[I(b)]; }
bool Pad::Pressed(PadButton b) { return !St().muted && St().pressed[I(b)]; }
void Pad::Mute(bool on) { St().muted = on; }

// One request is kept at a time: a second one before TakeRumble replaces the first. Connection is
// judged by the latched state, so a pad plugged in since the last latch gets no rumble yet.
void Pad::Rumble(float strength, float seconds) {
    auto& s = St();
    if (!s.now.connected) return;
    s.rumble = true;
    s.strength = std::clamp(strength, 0.f, 1.f);
    s.seconds = std::max(0.f, seconds);
}

bool Pad::TakeRumble(float& strength, float& seconds) {
    auto& s = St();
    if (!s.rumble) return false;
    s.rumble = false;
    strength = s.strength;
    seconds = s.seconds;
    return true;
}

void Pad::FeedConnected(bool connected, const std::string& name) {
    auto& f = St().fed;
    // Starting from a blank state also drops presses not latched yet, on plugging in as well as on
    // pulling out.
    f = PadState{};
    f.connected = connected;
    if (connected) f.name = name;
}

bool Pad::ConnectedFed() { return St().fed.connected; }

void Pad::FeedAxis(PadAxis a, float value) {
    auto& f = St().fed;
    // A value that is not finite leaves the axis at its last reading; clamp promises nothing for
    // NaN.
    if (!f.connected || !std::isfinite(value)) return;
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    f.axes[I(a)] = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
    // Drift within the dead zone must not make the pad the last device used.
    if (std::fabs(f.axes[I(a)]) > PadMapping::DeadZone) Input::NoteDevice(Device::Pad);
}

void Pad::FeedButton(PadButton b, bool down) {
    auto& f = St().fed;
    if (!f.connected) return;
    // Repeated down reports of a held button make no new press.
    if (down && !f.held[I(b)]) f.wentDown[I(b)] = true;
    f.held[I(b)] = down;
    if (down) Input::NoteDevice(Device::Pad);
}

void Pad::Latch() {
    auto& s = St();
    s.now = s.fed;
    s.pressed = s.fed.wentDown;
    s.fed.wentDown.fill(false);
}

// Bits are only set here, not cleared, so the frame must come with both masks at zero. A and X
// held give 1 | 4 = 5. The mute is not consulted.
void Pad::CaptureInto(InputFrame& f) {
    const auto& s = St();
    f.padConnected = s.now.connected;
    for (int i = 0; i < PadAxisCount; ++i) f.padAxes[i] = s.now.axes[i];
    for (int i = 0; i < PadButtonCount; ++i) {
        if (s.now.held[i]) f.padHeld |= 1u << i;
        if (s.pressed[i]) f.padPressed |= 1u << i;
    }
}

// Leaves the fed copy alone, so the next latch brings the live pad back. The name is not part of a
// frame and stays as it was.
void Pad::Impose(const InputFrame& f) {
    auto& s = St();
    s.now.connected = f.padConnected;
    for (int i = 0; i < PadAxisCount; ++i) s.now.axes[i] = f.padAxes[i];
    for (int i = 0; i < PadButtonCount; ++i) {
        s.now.held[i] = (f.padHeld >> i) & 1u;
        s.pressed[i] = (f.padPressed >> i) & 1u;
    }
}

void Pad::Reset() {
    St() = State{};
}

bool ParsePadAxis(const std::string& name, PadAxis& out) {
    static const std::map<std::string, PadAxis> names{
        {"leftx", PadAxis::LeftX},   {"lefty", PadAxis::LeftY},          {"rightx", PadAxis::RightX},
        {"righty", PadAxis::RightY}, {"lefttrigger", PadAxis::LeftTrigger}, {"righttrigger", PadAxis::RightTrigger}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

bool ParsePadButton(const std::string& name, PadButton& out) {
    static const std::map<std::string, PadButton> names{
        {"a", PadButton::A},
        {"b", PadButton::B},
        {"x", PadButton::X},
        {"y", PadButton::Y},
        {"back", PadButton::Back},
        {"guide", PadButton::Guide},
        {"start", PadButton::Start},
        {"leftstick", PadButton::LeftStick},
        {"rightstick", PadButton::RightStick},
        {"leftshoulder", PadButton::LeftShoulder},
        {"rightshoulder", PadButton::RightShoulder},
        {"dpup", PadButton::DPadUp},
        {"dpdown", PadButton::DPadDown},
        {"dpleft", PadButton::DPadLeft},
        {"dpright", PadButton::DPadRight}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

float PadMapping::Steer(float x) {
    const float a = std::fabs(x);
    // Written as a negated comparison so that NaN also gives 0. A stick at -0.6 gives (0.6 - 0.2)
    // / 0.8 = 0.5, then takes the sign back: -0.5.
    if (!(a > DeadZone)) return 0;
    return std::copysign(std::min(1.f, (a - DeadZone) / (1 - DeadZone)), x);
}

// Each trigger is rescaled before the subtraction: right 1 and left 0.6 give 1 - 0.5 = 0.5, and
// both fully pressed cancel out.
float PadMapping::Throttle(float right, float left) {
    auto past = [](float t) { return t > DeadZone ? std::min(1.f, (t - DeadZone) / (1 - DeadZone)) : 0.f; };
    return past(right) - past(left);
}

void PadMapping::Advance() {
    auto& s = St();
    const auto& f = s.fed;
    auto feed = [](const char* name, float& last, float now) {
        // Readings of 0.5, 0, 0 feed 0.5, then 0, then nothing.
        if (now != 0 || last != 0) Input::FeedAxis(name, now);
        last = now;
    };
    // A pad pulled out reads all at rest, so the car is let go of once, not left on the last input.
    feed("Horizontal", s.steerFed, Steer(f.axes[I(PadAxis::LeftX)]));
    feed("Vertical", s.throttleFed,
         Throttle(f.axes[I(PadAxis::RightTrigger)], f.axes[I(PadAxis::LeftTrigger)]));
}

// Feeds no zero, so a deflected axis stays in Input's feed unless that is wiped too, as
// Input::Reset does first.
void PadMapping::Reset() {
    St().steerFed = St().throttleFed = 0;
}

}  // namespace Engine
