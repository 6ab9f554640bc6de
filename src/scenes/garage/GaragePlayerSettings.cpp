// The player's own settings, over the settings window: sound and picture (volumes, mute, vsync,
// the frame-rate cap, the 3D picture's scale, full screen, the pause on losing focus) and the
// keys of every action, each with two slots, a line that says what happened, and a reset.
#include <string>

#include "platform/engine/KeyBindings.h"
#include "platform/kit/PlayerSettingsScreen.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"
#include "scenes/play/GameScenes.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;
using Engine::SceneObject;
using Kit::PlayerSettingsScreen;

namespace {

// The button must have a text somewhere in its tree, since the lookup is dereferenced unchecked.
// An empty caption still leaves a text to refer to, which the toggles and key slots below rely on.
Engine::Ref<Engine::UiText> LabelOf(SceneObject& button) { return Engine::Ref<Engine::UiText>(*button.GetInTree<Engine::UiText>()); }

// The volume rows and the toggle rows share one running y, from the top down. Texts that show a
// value are made empty and handed to the screen component, whose methods the buttons call.
void BuildSoundPicture(GarageParts& g, Engine::UiButton& opener) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::SoundPictureWindow, {290, 30, 700, 600}, "Sound & picture");
    auto& screen = window.Add<PlayerSettingsScreen>();
    using V = PlayerSettingsScreen::Volume;
    struct VolumeRow {
        const char* caption;
        const char* name;
        V which;
        // A pointer to member, so that each row of the table names the screen's field which
        // receives its text.
        Engine::Ref<Engine::UiText> PlayerSettingsScreen::*label;
    };
    const VolumeRow volumes[] = {{"Master volume", "MasterVolume", V::Master, &PlayerSettingsScreen::masterLabel},
                                 {"Effects", "EffectsVolume", V::Effects, &PlayerSettingsScreen::effectsLabel},
                                 {"Ambient sound", "AmbientVolume", V::Ambient, &PlayerSettingsScreen::ambientLabel}};
    float y = 505;
    for (const VolumeRow& row : volumes) {
        Text(s, &window, std::string(row.name) + "Caption", {330, y, 280, 50}, row.caption, 24, TextColor,
             Engine::TextAlign::Left);
        // The joined name is a temporary that lives until the end of this statement, so its
        // c_str() holds for the call.
        ColoredButton(s, &window, (std::string(row.name) + "Down").c_str(), {650, y, 60, 50}, "-", Quiet,
                      CallOn<&PlayerSettingsScreen::StepVolume>(screen, int(row.which), -1), 30);
        screen.*row.label = Text(s, &window, std::string(row.name) + "Value", {715, y, 130, 50}, "", 24);
        ColoredButton(s, &window, (std::string(row.name) + "Up").c_str(), {850, y, 60, 50}, "+", Quiet,
                      CallOn<&PlayerSettingsScreen::StepVolume>(screen, int(row.which), +1), 30);
        y -= 54;
    }
    struct Toggle {
        const char* name;
        void (PlayerSettingsScreen::*act)();
        Engine::Ref<Engine::UiText> PlayerSettingsScreen::*label;
    };
    const Toggle toggles[] = {
        {"MuteToggle", &PlayerSettingsScreen::ToggleMute, &PlayerSettingsScreen::muteLabel},
        {"VsyncToggle", &PlayerSettingsScreen::ToggleVsync, &PlayerSettingsScreen::vsyncLabel},
        {"FrameCapChoice", &PlayerSettingsScreen::NextFrameCap, &PlayerSettingsScreen::frameCapLabel},
        {"RenderScaleChoice", &PlayerSettingsScreen::NextRenderScale, &PlayerSettingsScreen::renderScaleLabel},
        {"FullscreenToggle", &PlayerSettingsScreen::ToggleFullscreen, &PlayerSettingsScreen::fullscreenLabel},
        {"FocusPauseToggle", &PlayerSettingsScreen::ToggleFocusPause, &PlayerSettingsScreen::focusPauseLabel},
    };
    // The three volume rows leave y at 343, so the six toggles stand at 343, 295, 247, 199, 151
    // and 103. The close button reaches up to 93; a seventh toggle at 55 would lie over it.
    for (const Toggle& t : toggles) {
        // The method is picked at run time, while CallOn takes it as a template argument, hence a
        // lambda. It captures a Ref and does nothing once that gives null; act is copied because
        // the table is gone by the time of a click.
        Engine::Ref<PlayerSettingsScreen> target(screen);
        auto act = t.act;
        auto& button = ColoredButton(s, &window, t.name, {330, y, 620, 42}, "", ButtonFace, [target, act] {
            if (PlayerSettingsScreen* p = target.Get()) (p->*act)();
        }, 22);
        screen.*t.label = LabelOf(button);
        y -= 48;
    }
    CloseButton(s, &window, Objects::SoundPictureClose, {540, 45, 200, 48}, "Close", CallOn<&SceneObject::Hide>(window),
                24);
    window.Hide();
    opener.onClick.AddListener(CallOn<&SceneObject::Show>(window));
}

// Rows are appended in the order of the action values, so i is both the action's value and the
// row's index in screen.rows. Keep the two in step, as Listen is given only i and the slot.
void BuildKeyBindings(GarageParts& g, Engine::UiButton& opener) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::KeyBindingsWindow, {290, 26, 700, 614}, "Keys");
    auto& screen = window.Add<Kit::KeyBindingsScreen>();
    // Rows go down by 40 and the status line's top is at 112, so eleven fit: the eleventh stands
    // at 120, and a twelfth at 80 would run into the status line.
    float y = 520;
    for (int i = 0; i < Engine::ActionCount; ++i) {
        const auto action = static_cast<Engine::Action>(i);
        const Engine::ActionInfo& info = Engine::Info(action);
        Text(s, &window, std::string(info.name) + "Caption", {330, y, 260, 36}, info.label, 22, TextColor,
             Engine::TextAlign::Left);
        Kit::KeyBindingsScreen::Row row{action, {}};
        for (int slot = 0; slot < Engine::KeyBindings::Slots; ++slot) {
            // Object names count the slots from 1, while Listen and row.keys count them from 0.
            const std::string name = std::string(Objects::KeySlotPrefix) + info.name + std::to_string(slot + 1);
            // Slot 0 spans x 600 to 770 and slot 1 spans 780 to 950. The float literal keeps the
            // sum a float, as a plain int would be a narrowing conversion inside the braces.
            auto& button = ColoredButton(s, &window, name.c_str(), {600.f + 180 * slot, y, 170, 36}, "", Quiet,
                                         CallOn<&Kit::KeyBindingsScreen::Listen>(screen, i, slot), 22);
            row.keys[slot] = LabelOf(button);
        }
        screen.rows.push_back(row);
        y -= 40;
    }
    screen.status = Text(s, &window, Objects::KeyBindingsStatus, {310, 76, 660, 36}, "", 20, Accent);
    ColoredButton(s, &window, Objects::KeyBindingsReset, {330, 32, 300, 40}, "Reset to defaults", Quiet,
                  CallOn<&Kit::KeyBindingsScreen::ResetToDefaults>(screen), 22);
    CloseButton(s, &window, Objects::KeyBindingsClose, {760, 32, 190, 40}, "Close", CallOn<&SceneObject::Hide>(window),
                22);
    window.Hide();
    opener.onClick.AddListener(CallOn<&SceneObject::Show>(window));
}

}  // namespace

// Both objects must already carry a UiButton, because the results of Get are dereferenced
// unchecked; each button gains a listener that shows its window.
void BuildPlayerSettingsWindows(GarageParts& g, SceneObject& soundPicture, SceneObject& keys) {
    BuildSoundPicture(g, *soundPicture.Get<Engine::UiButton>());
    BuildKeyBindings(g, *keys.Get<Engine::UiButton>());
}

}  // namespace Ravelo::Scenes
