/*
 * Turns SDL's numbering of keys, pad axes and pad buttons into the engine's, and feeds touch and
 * game pad events to the engine's input. The lookup functions keep no state, while DeviceFeed
 * remembers the one open pad and the engine id of each finger on the screen. Events go through
 * Take, which opens or closes the pad as devices come and go and passes on the open pad's input.
 * AfterFrame carries rumble the other way, from the engine to that pad.
 */
#include "view/InputFeed.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/Log.h"

namespace View {

// Tries the three ordered runs by arithmetic first, then single keys by a switch. On false, out is
// left unwritten, so a caller must test the result before reading it.
bool KeyOf(SDL_Scancode code, Engine::Key& out) {
    using Engine::Key;
    // Letters, digits and function keys run in order in both lists.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // D lies 3 past A in SDL's list, so it becomes the engine key 3 past Key::A. Reordering or
        // inserting among the engine's letters would silently shift the keys after that point; the
        // two runs below rest on the same rule.
        out = static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
        return true;
    }
    // Zero is left out because SDL places it after 9, not before 1; the switch handles it.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        out = static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
        return true;
    }
    // F13 and up are not next to F12 in SDL's list; they fall through to the switch and give
    // false.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        out = static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
        return true;
    }
    switch (code) {
        case SDL_SCANCODE_0: out = Key::Num0; return true;
        case SDL_SCANCODE_SPACE: out = Key::Space; return true;
        case SDL_SCANCODE_ESCAPE: out = Key::Escape; return true;
        case SDL_SCANCODE_UP: out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: out = Key::Down; return true;
        case SDL_SCANCODE_LEFT: out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
        // Both Enter keys give one engine key, as do the left and right Shift, Ctrl and Alt below,
        // so the engine cannot tell the two sides apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: out = Key::Enter; return true;
        case SDL_SCANCODE_TAB: out = Key::Tab; return true;
        case SDL_SCANCODE_BACKSPACE: out = Key::Backspace; return true;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: out = Key::Shift; return true;
        // The keypad's plus has its own engine key, while the main row's plus shares a physical
        // key with equals and arrives as Equals. Both minus keys give Minus.
        case SDL_SCANCODE_KP_PLUS: out = Key::Plus; return true;
        case SDL_SCANCODE_KP_MINUS: out = Key::Minus; return true;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: out = Key::Ctrl; return true;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: out = Key::Alt; return true;
        case SDL_SCANCODE_INSERT: out = Key::Insert; return true;
        case SDL_SCANCODE_DELETE: out = Key::Delete; return true;
        case SDL_SCANCODE_HOME: out = Key::Home; return true;
        case SDL_SCANCODE_END: out = Key::End; return true;
        case SDL_SCANCODE_PAGEUP: out = Key::PageUp; return true;
        case SDL_SCANCODE_PAGEDOWN: out = Key::PageDown; return true;
        case SDL_SCANCODE_MINUS: out = Key::Minus; return true;
        case SDL_SCANCODE_EQUALS: out = Key::Equals; return true;
        case SDL_SCANCODE_COMMA: out = Key::Comma; return true;
        case SDL_SCANCODE_PERIOD: out = Key::Period; return true;
        case SDL_SCANCODE_SLASH: out = Key::Slash; return true;
        case SDL_SCANCODE_SEMICOLON: out = Key::Semicolon; return true;
        case SDL_SCANCODE_APOSTROPHE: out = Key::Quote; return true;
        case SDL_SCANCODE_LEFTBRACKET: out = Key::LeftBracket; return true;
        case SDL_SCANCODE_RIGHTBRACKET: out = Key::RightBracket; return true;
        case SDL_SCANCODE_BACKSLASH: out = Key::Backslash; return true;
        case SDL_SCANCODE_GRAVE: out = Key::Backquote; return true;
        default: return false;
    }
}

// Only y is turned over: in a window 600 high, y 0 becomes 600 and y 450 becomes 150.
Engine::Vec2 ToScreen(int x, int y, int windowHeight) {
    return {static_cast<float>(x), static_cast<float>(windowHeight - y)};
}

// Leaves out unwritten on false; Take relies on testing the result before it uses its
// uninitialised axis.
bool PadAxisOf(int sdlAxis, Engine::PadAxis& out) {
    using Engine::PadAxis;
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::RightTrigger; return true;
        default: return false;
    }
}

// Buttons outside this list, such as paddles or a touchpad click, give false and are not fed.
bool PadButtonOf(int sdlButton, Engine::PadButton& out) {
    using Engine::PadButton;
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = PadButton::Guide; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DPadRight; return true;
        default: return false;
    }
}

// SDL counts the starts of a subsystem, so the quit here undoes only this function's own start and
// a video layer already running stays up. A failed start counts as no touch screen.
bool TouchScreenPresent() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool present = SDL_GetNumTouchDevices() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return present;
}

// No pad is opened here: SDL also queues an added event for pads already plugged in at start, and
// Take opens them from that. A failed start is only logged, and touch still works.
DeviceFeed::DeviceFeed() {
    _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystem) Engine::Log::Info(std::string("no game pads: ") + SDL_GetError());
}

// The pad is closed before the subsystem that owns it shuts down. The quit is skipped when the
// start failed, to keep SDL's count even.
DeviceFeed::~DeviceFeed() {
    Close();
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, which is only a position in SDL's current list. Does nothing while a pad
// is open, so a second pad cannot displace the first.
void DeviceFeed::Open(int index) {
    if (_pad) return;
    if (!SDL_IsGameController(index)) {
        const char* name = SDL_JoystickNameForIndex(index);
        Engine::Log::Warning(std::string("game pad \"") + (name ? name : "unnamed") +
                             "\" has no known button mapping; it is ignored");
        return;
    }
    _pad = SDL_GameControllerOpen(index);
    if (!_pad) return;
    // The instance id stays with the device while it is plugged in, unlike the index, and is what
    // later events carry.
    _padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_pad));
    const char* name = SDL_GameControllerName(_pad);
    Engine::Pad::FeedConnected(true, name ? name : "game pad");
    Engine::Log::Info(std::string("game pad \"") + (name ? name : "game pad") + "\" plugged in");
}

// Clearing _pad is what lets Open accept another device. Calling this with no pad open does
// nothing, so the engine is told of a disconnect only after a connect.
void DeviceFeed::Close() {
    if (!_pad) return;
    SDL_GameControllerClose(_pad);
    _pad = nullptr;
    _padId = -1;
    Engine::Pad::FeedConnected(false);
}

// True means the event is of a kind handled here, even if nothing was fed, as for input from a pad
// that is not the open one.
bool DeviceFeed::Take(const SDL_Event& e, int w, int h) {
    switch (e.type) {
        // The joystick event is used because SDL sends the controller one only for mapped devices,
        // and Open would then never get to name an unmapped one. Here which is a device index; in
        // the removal event it is an instance id.
        case SDL_JOYDEVICEADDED:
            Open(e.jdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_pad && e.cdevice.which == _padId) {
                Engine::Log::Info("game pad pulled out");
                Close();
                // The pad just removed is passed over by its instance id, in case SDL still lists
                // it. The search goes on past a pad that fails to open and stops at the first that
                // does.
                for (int i = 0; i < SDL_NumJoysticks() && !_pad; ++i)
                    if (SDL_IsGameController(i) && SDL_JoystickGetDeviceInstanceID(i) != e.cdevice.which) Open(i);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Engine::PadAxis a;
            // SDL's range is -32768 to 32767, so the lowest value would divide to just under -1
            // and is held at -1. The sign is passed on as SDL gives it, with a stick's y positive
            // downwards.
            if (_pad && e.caxis.which == _padId && PadAxisOf(e.caxis.axis, a))
                Engine::Pad::FeedAxis(a, std::max(-1.f, e.caxis.value / 32767.f));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Engine::PadButton b;
            if (_pad && e.cbutton.which == _padId && PadButtonOf(e.cbutton.button, b))
                Engine::Pad::FeedButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as shares of the window from its top left. In an 800 by
            // 600 window, (0.25, 0.25) becomes (200, 450).
            const Engine::Vec2 at{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)};
            auto it = _fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // The smallest id not in use, from 1: the mouse is touch 0.
                std::set<int> used;
                for (auto& [finger, id] : _fingers) used.insert(id);
                // With ids 1 and 3 in use the new finger gets 2, so ids stay small however large
                // SDL's own finger ids are.
                int id = 1;
                while (used.count(id)) ++id;
                _fingers[e.tfinger.fingerId] = id;
                Engine::Input::FeedTouch(id, Engine::TouchPhase::Down, at);
            } else if (it != _fingers.end()) {
                const bool up = e.type == SDL_FINGERUP;
                Engine::Input::FeedTouch(it->second, up ? Engine::TouchPhase::Up : Engine::TouchPhase::Move, at);
                // Forgotten only after the Up has been fed with its id; from then on the id is
                // free for the next finger.
                if (up) _fingers.erase(it);
            }
            return true;
        }
        default:
            return false;
    }
}

void DeviceFeed::AfterFrame() {
    float strength = 0, seconds = 0;
    // The request is taken before the pad is checked, so the call is made each frame even with no
    // pad open.
    if (!Engine::Pad::TakeRumble(strength, seconds) || !_pad) return;
    if (!SDL_GameControllerHasRumble(_pad)) return;
    // Both motors get the same level. A strength of 0.5 gives 32767 of 65535, and 0.25 seconds
    // becomes 250 milliseconds.
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(_pad, level, level, static_cast<Uint32>(seconds * 1000));
}

}  // namespace View
