#pragma once
// The player's keys: each action of the controls table has up to two keys, rebindable. The key
// mapping, the input bridge and the window read actions through these; the menus' own keys (Tab,
// Enter, the arrows moving the focus) and Alt+Enter stay as they are. The bindings in force live
// in the player's settings (PlayerSettings.h).
#include <array>
#include <optional>
#include <string>

#include "platform/engine/Input.h"

namespace Engine {

enum class Action { Forward, Back, Left, Right, Handbrake, Camera, Hint, Pause, Mute, Screenshot, FullScreen };
inline constexpr int ActionCount = 11;

struct ActionInfo {
    Action action;
    const char* name;   // in scripts and the settings file: "forward"
    const char* label;  // on screen: "Forward"
    std::optional<Key> first, second;  // the defaults
};
const ActionInfo& Info(Action a);
bool ParseAction(const std::string& name, Action& out);

class KeyBindings {
public:
    static constexpr int Slots = 2;
    using Keys = std::array<std::optional<Key>, Slots>;

    using Table = std::array<Keys, ActionCount>;

    KeyBindings();  // the defaults
    explicit KeyBindings(const Table& keys) : _keys(keys) {}

    // The bindings in force (the player's settings'); the defaults until settings are loaded.
    static KeyBindings& Current();

    const Keys& KeysOf(Action a) const { return _keys[static_cast<int>(a)]; }
    const Table& All() const { return _keys; }
    bool Bound(Action a, Key k) const;
    // The action's first key (slot 1's when slot 0 is empty).
    std::optional<Key> FirstKey(Action a) const;
    // The action a key is bound to, if any.
    std::optional<Action> ActionOf(Key k) const;
    // Puts k in the action's slot. A key that another action (or the other slot) holds is a
    // clash: refused, with the holder in `clash`; binding an action's own key again is no change.
    bool Bind(Action a, int slot, Key k, std::optional<Action>* clash = nullptr);
    // Empties the slot (never the last key of an action: an action keeps one key).
    bool Clear(Action a, int slot);
    // "W / Up"
    std::string Describe(Action a) const;

    bool operator==(const KeyBindings&) const = default;

    // ---- read through the input facade ----
    static bool Held(Action a);     // a bound key held this frame
    static bool Pressed(Action a);  // a bound key went down this frame
    static bool Fed(Action a);      // a bound key held as fed so far (before the latch)
    // Feeds the action's first key (the autopilot and the random player press actions, not keys).
    static void Feed(Action a, bool down);

    // ---- a bindings window waiting for the player's new key ----
    // While capturing, the keys pressed go to the window alone: the runtime leaves out the pause
    // key, the menus' focus keys and the window's own keys (full screen, screenshot, mute).
    static void SetCapturing(bool on);
    static bool Capturing();
    // A key that went down this frame, if any (the first in the keys' order).
    static std::optional<Key> PressedKey();

private:
    Table _keys;
};

}  // namespace Engine
