/*
 * Finds what lies under the pointer in canvas coordinates and turns presses and releases into
 * button clicks. Dispatch asks ButtonAt, which climbs from the HitTest result to a button, and
 * remembers the pressed one in g_pressed until release. Canvas groups on the object or above it
 * can let the pointer through, block interaction or fade. While the UI is covered, presses are
 * dropped and every pointer counts as over it.
 */
#include "platform/engine/Ui.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiCanvasGroup.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"

namespace Engine {

namespace {
Ref<UiButton> g_pressed;

bool LetsPointerThrough(const SceneObject& o) {
    // One group that does not block touches is enough, at any level: a blocking group nearer the
    // object does not override it.
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (auto* g = t->Owner().Get<UiCanvasGroup>(); g && !g->blocksTouches) return true;
    return false;
}
}  // namespace

Vec2 Ui::ToCanvas(Vec2 screen) {
    Vec2 size = Input::ScreenSize();
    // Scales each axis on its own: the middle of the screen maps to the middle of the canvas
    // whatever the aspect ratio.
    return {screen.x * CanvasWidth / size.x, screen.y * CanvasHeight / size.y};
}

SceneObject* Ui::HitTest(Scene& scene, Vec2 p) {
    SceneObject* top = nullptr;
    int topLayer = 0;
    // The shown rects in scene order; an object answers by its first rect.
    for (auto* r : scene.FindAll<UiRect>()) {
        SceneObject& o = r->Owner();
        if (!r->IsEnabled() || !r->catchesPointer || !r->rect.Contains(p) || o.Get<UiRect>() != r) continue;
        if (!o.Has<UiImage>() && !o.Has<UiButton>()) continue;
        if (LetsPointerThrough(o)) continue;
        // On equal layers the later rect wins: layers 0, 2, 2 pick the third. The test for no hit
        // yet lets a first rect with a negative layer in, as topLayer starts at 0.
        if (!top || r->layer >= topLayer) {
            top = &o;
            topLayer = r->layer;
        }
    }
    return top;
}

UiButton* Ui::ButtonAt(Scene& scene, Vec2 p) {
    SceneObject* hit = HitTest(scene, p);
    // A hit on a button's child counts for the nearest enabled button above it. Buttons beneath
    // the topmost hit are not tried, so a plain image covers them.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        if (auto* b = t->Owner().Get<UiButton>(); b && b->IsEnabled()) return b;
    return nullptr;
}

bool Ui::IsInteractable(const UiButton& b) {
    if (!b.interactable || !b.IsEnabled()) return false;
    for (const Transform* t = &b.GetTransform(); t; t = t->Parent())
        if (auto* g = t->Owner().Get<UiCanvasGroup>(); g && !g->interactable) return false;
    return true;
}

float Ui::Alpha(const SceneObject& o) {
    float a = 1;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (auto* g = t->Owner().Get<UiCanvasGroup>()) a *= g->alpha;
    return a;
}

namespace {
bool g_covered = false;
}

void Ui::SetCovered(bool covered) { g_covered = covered; }
bool Ui::IsCovered() { return g_covered; }

bool Ui::IsPointerOverUi(int pointerId) {
    if (g_covered) return true;
    Scene* s = Runtime::Get().ActiveScene();
    if (!s) return false;
    for (auto& t : Input::Touches())
        if (t.id == pointerId) return HitTest(*s, ToCanvas(t.position)) != nullptr;
    // Id 0 falls back to the pointer position when no touch has that id; other unknown ids are
    // over nothing.
    if (pointerId == 0) return HitTest(*s, ToCanvas(Input::PointerPosition())) != nullptr;
    return false;
}

void Ui::Dispatch(Scene& scene) {
    if (g_covered) {
        // Covering cancels a press in progress, so a release after uncovering does not click.
        if (g_pressed) g_pressed->_pressed = false;
        g_pressed = nullptr;
        return;
    }
    Vec2 p = ToCanvas(Input::PointerPosition());
    if (Input::ButtonWentDown()) {
        if (g_pressed) g_pressed->_pressed = false;
        UiButton* b = ButtonAt(scene, p);
        g_pressed = (b && IsInteractable(*b)) ? b : nullptr;
        if (g_pressed) g_pressed->_pressed = true;
    }
    // Tested separately from the press, so a press and release within one frame still clicks.
    if (Input::ButtonWentUp() && g_pressed) {
        UiButton* b = g_pressed.Get();
        // The press is cleared before Click, so handlers run with no button held. The click needs
        // the release over the same button, still shown and interactable.
        b->_pressed = false;
        g_pressed = nullptr;
        if (b->Owner().IsShown() && ButtonAt(scene, p) == b && IsInteractable(*b)) b->Click();
    }
}

// Does not test interactability itself; Dispatch does so before calling.
void UiButton::Click() {
    if (clickSound) AudioSource::PlayOnceAt("click", Vec3(0));
    onClick.Invoke();
}

void Ui::Reset() {
    g_pressed = nullptr;
    g_covered = false;
}

}  // namespace Engine
