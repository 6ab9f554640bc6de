#pragma once
// The settings a desktop player expects, on two screens of the settings window: sound and
// picture (volumes, mute, vsync, a frame-rate cap, the 3D picture's scale, full screen, the pause
// on losing focus) and the keys (every action rebindable). Each change is written to the
// player's settings file at once (PlayerSettings.h); the window follows them every frame.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/UiText.h"

namespace Kit {

class PlayerSettingsScreen : public Engine::Component {
public:
    enum class Volume { Master, Effects, Ambient };
    static constexpr float VolumeStep = 0.1f;

    // The labels that show each setting; any may be unset.
    Engine::Ref<Engine::UiText> masterLabel, effectsLabel, ambientLabel;
    Engine::Ref<Engine::UiText> muteLabel, vsyncLabel, frameCapLabel, renderScaleLabel;
    Engine::Ref<Engine::UiText> fullscreenLabel, focusPauseLabel;

    void StepVolume(int which, int direction);  // which: a Volume; direction +1 or -1
    void ToggleMute();
    void ToggleVsync();
    void NextFrameCap();     // 30, 60, 120, unlimited, 30, ...
    void NextRenderScale();  // auto, 100 %, 75 %, 50 %, auto, ...
    void ToggleFullscreen();
    void ToggleFocusPause();

    // The labels' texts, also for tests.
    static std::string VolumeText(float v);  // "80 %"
    static std::string FrameCapText(int cap);
    static std::string RenderScaleText(float share);

protected:
    void OnEnabled() override { Show(); }
    void OnFrame() override;  // a change made elsewhere (M, F11) shows at once

private:
    void Changed();
    void Show();
};

class KeyBindingsScreen : public Engine::Component {
public:
    struct Row {
        Engine::Action action;
        Engine::Ref<Engine::UiText> keys[Engine::KeyBindings::Slots];
    };
    std::vector<Row> rows;
    Engine::Ref<Engine::UiText> status;  // what to press, or why a key was refused

    // Waits for the next key for the action's slot (row index, slot 0 or 1): Escape cancels,
    // Backspace empties the slot (an action keeps one key), a key another action holds is refused
    // and named.
    void Listen(int row, int slot);
    void ResetToDefaults();
    bool Listening() const { return _row >= 0; }

protected:
    void OnEnabled() override { Show(); }
    void OnDisabled() override { StopListening(); }
    void OnFrame() override;

private:
    void StopListening();
    void Show();
    int _row = -1, _slot = 0;
};

}  // namespace Kit
