/*
 * Rebuilds the set of holding finger ids from each frame's touches. When the set turns from empty
 * to filled or back, it repaints the image and then invokes the event, so a second finger raises
 * nothing.
 */
#include "controls/TouchHold.h"

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"

namespace Ravelo::Controls {

void TouchHold::OnFrame() {
    const bool before = Held();
    const auto* rect = Owner().Get<Engine::UiRect>();
    std::set<int> still;
    for (const auto& t : Engine::Input::Touches()) {
        // A finger already held skips the rect test; a new one counts only if it began inside.
        if (_fingers.count(t.id) || (t.began && rect && rect->rect.Contains(Engine::Ui::ToCanvas(t.position))))
            still.insert(t.id);
    }
    _fingers = std::move(still);
    if (Held() == before) return;
    ShowHeld();
    (Held() ? onPress : onRelease).Invoke();
}

void TouchHold::OnDisabled() {
    if (!Held()) return;
    _fingers.clear();
    ShowHeld();
    onRelease.Invoke();
}

void TouchHold::ShowHeld() {
    auto* image = Owner().Get<Engine::UiImage>();
    if (!image) return;
    // Read once, before the first tint, so repeated holds don't add up: 0.2 becomes 0.2 + 0.8 *
    // 0.35 = 0.48.
    if (!_colourKnown) {
        _colour = image->color;
        _colourKnown = true;
    }
    Engine::Color c = _colour;
    if (Held()) {
        c.r += (1 - c.r) * heldLighten;
        c.g += (1 - c.g) * heldLighten;
        c.b += (1 - c.b) * heldLighten;
    }
    image->color = c;
}

}  // namespace Ravelo::Controls
