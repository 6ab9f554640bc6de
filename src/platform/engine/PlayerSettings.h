#pragma once
// The player's own settings of the desktop game: sound volumes, the picture (vsync, a cap on the
// frame rate, the 3D picture's scale), the window (full screen, its size and place), the pause
// when the window loses focus, and the key bindings. They live in a file of their own,
// $XDG_CONFIG_HOME/ravelo-parking/settings.json (else ~/.config/...), apart from the game's
// preference store. The file is written only when the player changes something.
//
// A file that is not JSON (or not an object) is moved aside to PATH.broken-YYYYmmdd-HHMMSS with
// one warning, and the game plays on defaults. An unknown field, a value out of its span or a key
// name the game does not know is one warning naming the field; that field keeps its default and
// every other one is kept. A folder that cannot be written: one warning, the settings hold for
// this run only.
#include <optional>
#include <string>

#include "platform/engine/KeyBindings.h"

namespace Engine {

struct WindowPlace {
    int width = 1280, height = 720;  // the window's size in screen units (not pixels)
    std::optional<int> x, y;         // its place; none: centred
    bool operator==(const WindowPlace&) const = default;
};

struct PlayerSettings {
    static constexpr int FrameCaps[] = {30, 60, 120, 0};  // the choices; 0: unlimited

    float masterVolume = 1, effectsVolume = 1, ambientVolume = 1;  // 0..1 each
    bool muted = false;
    bool vsync = true;
    int frameCap = 0;       // frames a second at most; 0: unlimited (vsync still holds to the display)
    float renderScale = 0;  // the 3D picture's share of the window, 0.5..1; 0: auto (follows the frame time)
    bool fullscreen = false;
    bool pauseOnFocusLoss = true;
    WindowPlace window;
    KeyBindings keys;

    bool operator==(const PlayerSettings&) const = default;

    // The gain of the effects and of the ambient sound, with the master volume and mute in.
    float EffectsGain() const { return muted ? 0 : masterVolume * effectsVolume; }
    float AmbientGain() const { return muted ? 0 : masterVolume * ambientVolume; }

    // ---- the settings in force ----
    static PlayerSettings& Current();
    // Reads the file (see above); a missing file is the defaults, silently. Later saves go there,
    // unless `saves` is false (a playtest reads the player's keys but changes nothing of theirs).
    static void Load(const std::string& path, bool saves = true);
    // Writes the settings in force to the loaded file, after the player changed one. False when it
    // cannot be written (one warning the first time) or no file was loaded (tests, tools).
    static bool Save();
    // The defaults, no file (tests).
    static void Reset();
    static const std::string& Path();
    // $XDG_CONFIG_HOME/<product>/settings.json, else ~/.config/<product>/settings.json; empty
    // when neither is set.
    static std::string DefaultPath();

    // The file's text for these settings, and its reading (warnings name `file`).
    std::string ToText() const;
    static PlayerSettings FromText(const std::string& text, const std::string& file, bool* malformed = nullptr);
};

}  // namespace Engine
