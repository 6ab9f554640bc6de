/*
 * Ties each action to at most two keys and answers input questions through that tie. The Infos
 * table gives names and defaults and sets the search order; the constructor copies its keys into
 * the object's own table, which Bind and Clear then edit. Held, Pressed and Fed look up the
 * current bindings on every call, so a rebinding counts from the next question on.
 */
#include "platform/engine/KeyBindings.h"

namespace Engine {

namespace {
// Rows must stand in the enum's order, because Info indexes by the action's value. The assertion
// below checks only their number, so a swapped pair would still compile.
constexpr ActionInfo Infos[] = {
    {Action::Forward, "forward", "Forward", Key::W, Key::Up},
    {Action::Back, "back", "Back", Key::S, Key::Down},
    {Action::Left, "left", "Steer left", Key::A, Key::Left},
    {Action::Right, "right", "Steer right", Key::D, Key::Right},
    {Action::Handbrake, "handbrake", "Handbrake", Key::Space, std::nullopt},
    {Action::Camera, "camera", "Next camera", Key::C, std::nullopt},
    {Action::Hint, "hint", "Way hint", Key::H, std::nullopt},
    {Action::Pause, "pause", "Pause / close", Key::Escape, std::nullopt},
    {Action::Mute, "mute", "Mute", Key::M, std::nullopt},
    {Action::Screenshot, "screenshot", "Screenshot", Key::F12, std::nullopt},
    {Action::FullScreen, "fullscreen", "Full screen", Key::F11, std::nullopt},
};
static_assert(std::size(Infos) == ActionCount);
}  // namespace

const ActionInfo& Info(Action a) { return Infos[static_cast<int>(a)]; }

// The match is exact, case included; `out` is left alone when nothing matches.
bool ParseAction(const std::string& name, Action& out) {
    for (const ActionInfo& i : Infos)
        if (name == i.name) {
            out = i.action;
            return true;
        }
    return false;
}

KeyBindings::KeyBindings() {
    for (const ActionInfo& i : Infos) _keys[static_cast<int>(i.action)] = {i.first, i.second};
}

// An empty slot never equals a key, so it needs no test of its own.
bool KeyBindings::Bound(Action a, Key k) const {
    for (const auto& key : KeysOf(a))
        if (key == k) return true;
    return false;
}

std::optional<Key> KeyBindings::FirstKey(Action a) const {
    for (const auto& key : KeysOf(a))
        if (key) return key;
    return std::nullopt;
}

// If a table passed to the constructor gives one key to two actions, the earlier row wins.
std::optional<Action> KeyBindings::ActionOf(Key k) const {
    for (const ActionInfo& i : Infos)
        if (Bound(i.action, k)) return i.action;
    return std::nullopt;
}

bool KeyBindings::Bind(Action a, int slot, Key k, std::optional<Action>* clash) {
    if (slot < 0 || slot >= Slots) return false;
    auto& keys = _keys[static_cast<int>(a)];
    // Must come before the holder search, which would report this action as its own clash. With W
    // in Forward's slot 0, binding W there again succeeds, while binding it to slot 1 is refused
    // with Forward as the holder.
    if (keys[slot] == k) return true;
    if (auto holder = ActionOf(k)) {
        if (clash) *clash = holder;
        return false;
    }
    keys[slot] = k;
    return true;
}

bool KeyBindings::Clear(Action a, int slot) {
    if (slot < 0 || slot >= Slots) return false;
    auto& keys = _keys[static_cast<int>(a)];
    // With two slots, 1 - slot is the other one. Handbrake by default holds only Space: clearing
    // slot 0 fails because slot 1 is empty, and clearing slot 1 fails because it is empty already.
    if (!keys[slot] || !keys[1 - slot]) return false;
    keys[slot].reset();
    return true;
}

std::string KeyBindings::Describe(Action a) const {
    std::string text;
    for (const auto& k : KeysOf(a)) {
        if (!k) continue;
        // Tests the text, not the slot number, so a key in slot 1 alone gets no leading slash.
        if (!text.empty()) text += " / ";
        text += KeyLabel(*k);
    }
    return text;
}

bool KeyBindings::Held(Action a) {
    for (const auto& k : Current().KeysOf(a))
        if (k && Input::KeyHeld(*k)) return true;
    return false;
}

bool KeyBindings::Pressed(Action a) {
    for (const auto& k : Current().KeysOf(a))
        if (k && Input::KeyPressed(*k)) return true;
    return false;
}

bool KeyBindings::Fed(Action a) {
    for (const auto& k : Current().KeysOf(a))
        if (k && Input::KeyFed(*k)) return true;
    return false;
}

void KeyBindings::Feed(Action a, bool down) {
    if (const auto k = Current().FirstKey(a)) Input::FeedKey(*k, down);
}

namespace {
// One flag for the whole program, not part of any set of bindings; it is only stored here, and
// readers must ask for it.
bool g_capturing = false;
}  // namespace

void KeyBindings::SetCapturing(bool on) { g_capturing = on; }
bool KeyBindings::Capturing() { return g_capturing; }

std::optional<Key> KeyBindings::PressedKey() {
    // Relies on the key values running from 0 to KeyCount - 1; the lowest wins when several go
    // down together.
    for (int i = 0; i < KeyCount; ++i)
        if (Input::KeyPressed(static_cast<Key>(i))) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace Engine
