/*
 * Keeps on/off settings as integers in the preference store and mirrors them on labels and faces.
 * The component caches none of them: the static getters read the store on each call, and the
 * setters write it and then redraw this screen from it.
 */
#include "platform/kit/SettingsScreen.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

// Off while never set; a stored number other than On also reads as off.
bool SettingsScreen::AmbientSound() { return Engine::Prefs().ReadInt(AmbientSoundKey, Off) == On; }
bool SettingsScreen::SunShafts() { return Engine::Prefs().ReadInt(ShaftKey, Off) == On; }

bool SettingsScreen::AidOn(Aid aid) {
    return Engine::Prefs().ReadInt(AidKeys[static_cast<int>(aid)], On) == On;
}

void SettingsScreen::SetAid(Aid aid, bool on) {
    Engine::Prefs().WriteInt(AidKeys[static_cast<int>(aid)], on ? On : Off);
    ShowLabels();
}

// Tests against Off, unlike the aids: a stored 1 would read as on here but as off in AidOn().
bool SettingsScreen::GhostCar() { return Engine::Prefs().ReadInt(GhostCarKey, On) != Off; }

void SettingsScreen::SetGhostCar(bool on) {
    Engine::Prefs().WriteInt(GhostCarKey, on ? On : Off);
    ShowLabels();
}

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
    // Both colours start out the same, so a face looks alike on and off until they are set apart.
    if (ambientFace) ambientFace->color = AmbientSound() ? onColor : offColor;
    if (shaftFace) shaftFace->color = SunShafts() ? onColor : offColor;
    if (ghostLabel) ghostLabel->text = ghostCaption + (GhostCar() ? ": on" : ": off");
    if (ghostFace) ghostFace->color = GhostCar() ? onColor : offColor;
    // The count must match Aid, its keys and captions, and the label and face arrays, which share
    // this index.
    for (int i = 0; i < 3; ++i) {
        const bool on = AidOn(static_cast<Aid>(i));
        if (aidLabels[i]) aidLabels[i]->text = std::string(AidCaptions[i]) + (on ? ": on" : ": off");
        if (aidFaces[i]) aidFaces[i]->color = on ? onColor : offColor;
    }
}

}  // namespace Kit
