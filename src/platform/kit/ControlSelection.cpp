/*
 * Keeps the chosen control id in the preference store and tints the choices' marks from it. The
 * marks hold no state of their own: enabling or a valid selection recolours them from the stored
 * id.
 */
#include "platform/kit/ControlSelection.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

int ControlSelection::Current() { return Engine::Prefs().ReadInt(ControlTypeKey, 0); }

void ControlSelection::Select(int id) {
    bool known = false;
    for (const Choice& c : choices) known = known || c.id == id;
    if (!known) return;
    Engine::Prefs().WriteInt(ControlTypeKey, id);
    ShowMarks();
}

void ControlSelection::OnEnabled() { ShowMarks(); }

void ControlSelection::ShowMarks() {
    const int current = Current();
    for (const Choice& c : choices)
        if (c.mark) c.mark->color = c.id == current ? chosenColor : otherColor;
}

}  // namespace Kit
