#include "platform/engine/KeyMapping.h"

#include <algorithm>

#include "platform/engine/Gamepad.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiFocus.h"

namespace Engine {

float KeyboardAxis::Advance(bool positive, bool negative, float dt) {
    // Opposite keys held together cancel to 0, so the axis falls back to rest as if neither were
    // held.
    float target = (positive ? 1.f : 0.f) - (negative ? 1.f : 0.f);
    if (target != 0) {
        // On a change of direction the axis drops to 0 first: from 0.8 with the negative key held,
        // it starts down from 0 at once.
        if (_value * target < 0) _value = 0;
        _value = target > 0 ? std::min(1.f, _value + Sensitivity * dt) : std::max(-1.f, _value - Sensitivity * dt);
    } else if (_value > 0) {
        _value = std::max(0.f, _value - Gravity * dt);
    } else {
        _value = std::min(0.f, _value + Gravity * dt);
    }
    return _value;
}

bool ClickPauseButton(Scene& scene) {
    SceneObject* o = scene.FindByName(PauseButtonName);
    UiButton* b = o ? o->Get<UiButton>() : nullptr;
    // A button that is missing, disabled or not interactable is left alone, and the caller gets
    // false.
    if (!b || !b->IsEnabled() || !Ui::IsInteractable(*b)) return false;
    b->Click();
    return true;
}

namespace {
struct Axes {
    KeyboardAxis vertical, horizontal;
};
Axes& St() {
    static Axes a;
    return a;
}
}  // namespace

void KeyMapping::Advance(float dt) {
    // An axis at rest is fed once, when it comes to rest: a script's or the autopilot's values
    // then hold until a key moves it again.
    auto feed = [dt](const char* name, KeyboardAxis& axis, bool positive, bool negative) {
        const float before = axis.Value();
        const float now = axis.Advance(positive, negative, dt);
        if (now != 0 || before != 0) Input::FeedAxis(name, now);
    };
    using B = KeyBindings;
    feed("Vertical", St().vertical, B::Fed(Action::Forward), B::Fed(Action::Back));
    feed("Horizontal", St().horizontal, B::Fed(Action::Right), B::Fed(Action::Left));
}

void KeyMapping::AfterLatch(Scene* scene) {
    if (!scene || UiFocus::Covered()) return;
    // The pause key (Escape) closes the shown window first; with none open it pauses.
    if (KeyBindings::Pressed(Action::Pause) && !UiFocus::CloseWindow(*scene)) ClickPauseButton(*scene);
    if (Pad::Pressed(PadButton::Start)) ClickPauseButton(*scene);
}

// Puts both axes at rest without feeding a 0.
void KeyMapping::Reset() { St() = Axes{}; }

float KeyMapping::Vertical() { return St().vertical.Value(); }
float KeyMapping::Horizontal() { return St().horizontal.Value(); }

}  // namespace Engine
