/*
 * Applies button presses to the player's current settings, saves them and writes them out on
 * labels. On the sound and picture screen a change goes straight into the shared settings and then
 * through Changed(), which saves and redraws; the redraw also runs each frame, so the labels hold
 * no state of their own. The key screen works in two steps: Listen() marks a row and slot as
 * waiting, and OnFrame() polls until a key comes, ends the wait and then applies the key.
 */
#include "platform/kit/PlayerSettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/PlayerSettings.h"

namespace Kit {

using Engine::Action;
using Engine::KeyBindings;
using Engine::PlayerSettings;

namespace {

PlayerSettings& S() { return PlayerSettings::Current(); }

// Skips an unset label, and leaves equal text alone because Show() comes through here every frame.
void Set(const Engine::Ref<Engine::UiText>& label, std::string text) {
    if (label && label->text != text) label->text = std::move(text);
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// The order NextRenderScale() steps through, 0 meaning auto. These values are exact as floats, so
// its search by equality finds them again.
constexpr float RenderScales[] = {0, 1, 0.75f, 0.5f};

}  // namespace

// Rounds to the nearest percent instead of cutting off: 0.756 gives "76 %".
std::string PlayerSettingsScreen::VolumeText(float v) { return std::to_string(int(std::lround(v * 100))) + " %"; }

std::string PlayerSettingsScreen::FrameCapText(int cap) {
    return cap > 0 ? std::to_string(cap) + " a second" : std::string("unlimited");
}

std::string PlayerSettingsScreen::RenderScaleText(float share) {
    return share > 0 ? std::to_string(int(std::lround(share * 100))) + " %" : std::string("auto");
}

// A value of `which` other than Master or Effects falls to the ambient volume. A volume between
// tenths lands on one: 0.84 goes up to 0.9 (8.4 + 1, rounded to 9) and down to 0.7 (7.4, rounded
// to 7).
void PlayerSettingsScreen::StepVolume(int which, int direction) {
    float* v = which == int(Volume::Master)    ? &S().masterVolume
               : which == int(Volume::Effects) ? &S().effectsVolume
                                               : &S().ambientVolume;
    // Whole tenths, so ten steps down reach silence exactly.
    *v = std::clamp(std::round(*v * 10 + float(direction)) / 10, 0.f, 1.f);
    Changed();
}

void PlayerSettingsScreen::ToggleMute() {
    S().muted = !S().muted;
    Changed();
}

void PlayerSettingsScreen::ToggleVsync() {
    S().vsync = !S().vsync;
    Changed();
}

void PlayerSettingsScreen::NextFrameCap() {
    const auto& caps = PlayerSettings::FrameCaps;
    auto at = std::find(std::begin(caps), std::end(caps), S().frameCap);
    // A cap that is not in the list starts over at the first, as the last one does. The end test
    // must come first, since std::next may not step past the end.
    S().frameCap = at == std::end(caps) || std::next(at) == std::end(caps) ? caps[0] : *std::next(at);
    Changed();
}

void PlayerSettingsScreen::NextRenderScale() {
    auto at = std::find(std::begin(RenderScales), std::end(RenderScales), S().renderScale);
    S().renderScale = at == std::end(RenderScales) || std::next(at) == std::end(RenderScales) ? RenderScales[0]
                                                                                               : *std::next(at);
    Changed();
}

void PlayerSettingsScreen::ToggleFullscreen() {
    S().fullscreen = !S().fullscreen;
    Changed();
}

void PlayerSettingsScreen::ToggleFocusPause() {
    S().pauseOnFocusLoss = !S().pauseOnFocusLoss;
    Changed();
}

void PlayerSettingsScreen::Changed() {
    PlayerSettings::Save();
    Show();
}

void PlayerSettingsScreen::OnFrame() { Show(); }

void PlayerSettingsScreen::Show() {
    Set(masterLabel, VolumeText(S().masterVolume));
    Set(effectsLabel, VolumeText(S().effectsVolume));
    Set(ambientLabel, VolumeText(S().ambientVolume));
    const auto muteKey = S().keys.FirstKey(Action::Mute);
    const std::string key = muteKey ? Engine::KeyLabel(*muteKey) : "";
    Set(muteLabel, S().muted ? "Sound: muted (" + key + ")" : "Sound: on (" + key + " mutes)");
    Set(vsyncLabel, std::string("Vsync: ") + OnOff(S().vsync));
    Set(frameCapLabel, "Frame rate: " + FrameCapText(S().frameCap));
    Set(renderScaleLabel, "3D picture: " + RenderScaleText(S().renderScale));
    const auto fullKey = S().keys.FirstKey(Action::FullScreen);
    Set(fullscreenLabel, std::string("Full screen: ") + OnOff(S().fullscreen) +
                             (fullKey ? std::string(" (") + Engine::KeyLabel(*fullKey) + ")" : std::string()));
    Set(focusPauseLabel, std::string("Pause when the window loses focus: ") + OnOff(S().pauseOnFocusLoss));
}

// A row or slot out of range is ignored and leaves a wait already under way as it was; a valid one
// during a wait moves the wait there.
void KeyBindingsScreen::Listen(int row, int slot) {
    if (row < 0 || row >= int(rows.size()) || slot < 0 || slot >= KeyBindings::Slots) return;
    _row = row;
    _slot = slot;
    KeyBindings::SetCapturing(true);
    Show();
    Set(status, std::string("Press the new key for ") + Engine::Info(rows[row].action).label +
                    " (Esc cancels, Backspace clears)");
}

void KeyBindingsScreen::ResetToDefaults() {
    StopListening();
    S().keys = KeyBindings();
    PlayerSettings::Save();
    Show();
    Set(status, "Every key is back to its default.");
}

// A row of -1 means no wait, so a second call does nothing, and capturing is switched off only if
// this screen was waiting.
void KeyBindingsScreen::StopListening() {
    if (_row < 0) return;
    _row = -1;
    KeyBindings::SetCapturing(false);
}

void KeyBindingsScreen::OnFrame() {
    if (_row < 0) return;
    const auto key = KeyBindings::PressedKey();
    if (!key) return;
    // Taken before StopListening(), which sets _row to -1 and so makes it useless as an index.
    const Action action = rows[_row].action;
    const int slot = _slot;
    StopListening();
    std::string said;
    // Escape and Backspace are taken as commands before Bind() is reached, so neither can be bound
    // from here.
    if (*key == Engine::Key::Escape) {
        said = "Nothing changed.";
    } else if (*key == Engine::Key::Backspace) {
        said = S().keys.Clear(action, slot) ? std::string(Engine::Info(action).label) + " has one key less."
                                            : std::string(Engine::Info(action).label) + " keeps its only key.";
    } else {
        // Read only when Bind() refuses the key, to name the action that holds it.
        std::optional<Action> clash;
        if (S().keys.Bind(action, slot, *key, &clash))
            said = std::string(Engine::Info(action).label) + ": " + Engine::KeyLabel(*key);
        else
            said = std::string(Engine::KeyLabel(*key)) + " is taken by " + Engine::Info(*clash).label +
                   "; nothing changed.";
    }
    PlayerSettings::Save();
    Show();
    // Has to follow Show(), which has just put the standing hint in the status because the wait is
    // over. The message then stays, as later frames return early.
    Set(status, said);
}

void KeyBindingsScreen::Show() {
    for (int r = 0; r < int(rows.size()); ++r)
        for (int s = 0; s < KeyBindings::Slots; ++s) {
            const auto& k = S().keys.KeysOf(rows[r].action)[s];
            // _slot keeps its last value after a wait, but with _row at -1 no row matches, so the
            // prompt goes away.
            Set(rows[r].keys[s], r == _row && s == _slot ? "press a key..." : k ? Engine::KeyLabel(*k) : "-");
        }
    if (_row < 0) Set(status, "Click a key to change it.");
}

}  // namespace Kit
