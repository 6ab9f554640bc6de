/*
 * Gathers the two object lists in mode order, reads the mode's text from the preferences, and uses
 * its enum value as an index into them.
 */
#include "level/ModeSetter.h"

#include "flow/SceneEnum.h"
#include "platform/engine/PreferenceStore.h"

namespace Ravelo::Game {

void ModeSetter::OnCreated() {
    _allAssets.clear();
    _allAssets.push_back(_freemodeAssets);
    _allAssets.push_back(_levelsAssets);
    SetMode();
}

void ModeSetter::SetMode() {
    std::string text = Engine::Prefs().ReadText(_modePrefName, _defaultMode);
    auto mode = static_cast<std::size_t>(Scenes::SceneEnumFromText(text));
    // A mode value outside the list matches no index, so selected stays 0: the loop hides both
    // lists and free drive is then shown again.
    std::size_t selected = 0;
    for (std::size_t i = 0; i < _allAssets.size(); ++i) {
        if (i == mode) selected = i;
        else DisableMode(_allAssets[i]);
    }
    // Showing comes after all the hiding, so an object listed under both modes ends up shown.
    EnableMode(_allAssets[selected]);
}

void ModeSetter::EnableMode(const Assets& objects) {
    for (auto& o : objects)
        if (auto* obj = o.Get()) obj->Show();
}

void ModeSetter::DisableMode(const Assets& objects) {
    for (auto& o : objects)
        if (auto* obj = o.Get()) obj->Hide();
}

}  // namespace Ravelo::Game
