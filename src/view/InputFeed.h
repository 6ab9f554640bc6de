#pragma once
// What the window hands the engine's input: raw keys, pointer positions, the fingers of a touch
// screen and the game pad. The engine makes the driving axes, the pause key and the menus' focus
// of them (platform/engine/KeyMapping.h, Gamepad.h, UiFocus.h).
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <map>

#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"

namespace View {

// The engine key of a physical key (layout independent, so WASD stays WASD), or false.
bool KeyOf(SDL_Scancode code, Engine::Key& out);
// Window pixels (origin top-left) to the engine's screen pixels (origin lower-left).
Engine::Vec2 ToScreen(int x, int y, int windowHeight);
// The pad's axis or button of the system's game-controller layer, or false.
bool PadAxisOf(int sdlAxis, Engine::PadAxis& out);
bool PadButtonOf(int sdlButton, Engine::PadButton& out);

// Whether the machine has a touch screen (opens and closes the video layer to ask).
bool TouchScreenPresent();

// The fingers and the game pad of a running window. One pad at a time: the first plugged in
// drives; pulled out, another one still plugged in takes over. A joystick the game-controller
// layer has no mapping for is ignored with one log line naming it.
class DeviceFeed {
public:
    DeviceFeed();
    ~DeviceFeed();
    DeviceFeed(const DeviceFeed&) = delete;
    DeviceFeed& operator=(const DeviceFeed&) = delete;

    // Feeds a touch or pad event; false for any other event.
    bool Take(const SDL_Event& e, int windowWidth, int windowHeight);
    // After a frame: plays the rumble the game asked for, where the pad has it.
    void AfterFrame();

private:
    void Open(int deviceIndex);
    void Close();

    bool _subsystem = false;
    SDL_GameController* _pad = nullptr;
    SDL_JoystickID _padId = -1;
    std::map<SDL_FingerID, int> _fingers;  // the system's finger to the engine's touch id
};

}  // namespace View
