/*
 * Keeps the two toggles in the preference store, not in fields. Each setter writes its key and
 * then redraws from the store, so the labels and faces follow the saved values.
 */
#include "platform/kit/SettingsScreen.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

// A key never written reads as off, and so does any number other than 3, even 1.
bool SettingsScreen::AmbientSound() { return Engine::Prefs().ReadInt(AmbientSoundKey, Off) == On; }
bool SettingsScreen::SunShafts() { return Engine::Prefs().ReadInt(ShaftKey, Off) == On; }

void SettingsScreen::SetAmbientSound(bool on) {
    Engine::Prefs().WriteInt(AmbientSoundKey, on ? On : Off);
    ShowLabels();
}

void SettingsScreen::SetSunShafts(bool on) {
    Engine::Prefs().WriteInt(ShaftKey, on ? On : Off);
    ShowLabels();
}

void SettingsScreen::OnEnabled() { ShowLabels(); }

void SettingsScreen::ShowLabels() {
    if (ambientLabel) ambientLabel->text = ambientCaption + (AmbientSound() ? ": on" : ": off");
    if (shaftLabel) shaftLabel->text = shaftCaption + (SunShafts() ? ": on" : ": off");
    if (ambientFace) ambientFace->color = AmbientSound() ? onColor : offColor;
    if (shaftFace) shaftFace->color = SunShafts() ? onColor : offColor;
}

}  // namespace Kit
