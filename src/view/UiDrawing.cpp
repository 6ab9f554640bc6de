/*
 * Collects the scene's enabled rects, sorts them by layer and paints the visible ones through
 * UiPainter, each image or button face before its label. For each element DrawUi finds the canvas
 * alpha and the button above it, and Shaded folds both into the colour. Images are built by
 * Pictures or Sprites and cut to their fill amount before they are painted. The calls belong
 * between the painter's Begin and End, since nothing here sets up drawing.
 */
#include "view/UiDrawing.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "view/Pictures.h"
#include "view/SceneParts.h"

namespace View {

namespace {

using Engine::Color;

// The nearest button at or above the object: its state shades the whole subtree.
const Engine::UiButton* ButtonAbove(const Engine::SceneObject& o) {
    // The walk starts at the object itself, so a button's own image and a label deep below it find
    // the same button. A disabled button component is passed over and the search goes on upwards.
    for (const Engine::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (auto* b = t->Owner().Get<Engine::UiButton>(); b && b->IsEnabled()) return b;
    return nullptr;
}

// The button under the mouse, lit while the mouse is what the player last used (a finger has no
// hover).
const Engine::UiButton* Hovered(Engine::Scene& scene) {
    if (Engine::Input::LastDevice() != Engine::Device::Pointer) return nullptr;
    return Engine::Ui::ButtonAt(scene, Engine::Ui::ToCanvas(Engine::Input::PointerPosition()));
}

// One state applies at a time: not interactable wins over pressed, and pressed over hovered. The
// canvas alpha is multiplied in afterwards in every case, also without a button.
Color Shaded(Color c, const Engine::UiButton* b, float alpha, const Engine::UiButton* hovered = nullptr) {
    if (b && !Engine::Ui::IsInteractable(*b)) {
        c.r *= DisabledShade;
        c.g *= DisabledShade;
        c.b *= DisabledShade;
        c.a *= DisabledShade;
    } else if (b && b->IsPressed()) {
        c.r *= PressedShade;
        c.g *= PressedShade;
        c.b *= PressedShade;
    } else if (b && b == hovered) {
        // Each channel moves the same share of its own distance to white, so it cannot pass 1: 0.5
        // becomes 0.5 + 0.5 * 0.14 = 0.57.
        c.r += (1 - c.r) * HoverLift;
        c.g += (1 - c.g) * HoverLift;
        c.b += (1 - c.b) * HoverLift;
    }
    c.a *= alpha;
    return c;
}

void ApplyFill(const Engine::UiImage& img, const Engine::Rect& r, Triangles& tris) {
    // A full horizontal bar needs no cut. With x 100, width 200 and amount 0.25 the cut lies at
    // 150; a negative amount counts as 0.
    if (img.fill == Engine::FillMethod::Horizontal && img.fillAmount < 1)
        ClipHorizontal(tris, r.x + r.w * Engine::Clamp01(img.fillAmount));
    else if (img.fill == Engine::FillMethod::Radial)
        ClipRadial(tris, r.Center(), img.fillAmount);
}

void DrawImage(const Engine::UiImage& img, const Engine::Rect& r, Color c, UiPainter& painter) {
    // An empty fill draws nothing, but an image without a fill method ignores its fillAmount, even
    // at 0.
    if (img.fill != Engine::FillMethod::None && img.fillAmount <= 0) return;
    // A picture scrolls by the image's texture offset, tinted by its colour.
    if (Pictures::Has(img.sprite)) {
        for (Layer& layer : Pictures::Build(img.sprite, r, img.textureOffset, c)) {
            ApplyFill(img, r, layer.tris);
            painter.Fill(layer.tris, layer.color);
        }
        return;
    }
    Triangles tris;
    Sprites::Build(img.sprite, r, tris);
    ApplyFill(img, r, tris);
    painter.Fill(tris, c);
}

}  // namespace

void DrawUi(Engine::Scene& scene, UiPainter& painter) {
    struct Element {
        int layer;
        Engine::SceneObject* object;
        const Engine::UiRect* rect;
    };
    std::vector<Element> elements;
    // The shown rects in scene order; an object is drawn by its first rect.
    for (auto* r : PartsOf(scene).rects)
        if (r->IsEnabled() && r->Owner().Get<Engine::UiRect>() == r) elements.push_back({r->layer, &r->Owner(), r});
    // The sort has to be stable: elements of equal layer keep their scene order, and later ones
    // cover earlier ones.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.layer < b.layer; });

    const Engine::UiButton* hovered = Hovered(scene);
    for (auto& e : elements) {
        float alpha = Engine::Ui::Alpha(*e.object);
        if (alpha <= 0) continue;
        const Engine::UiButton* button = ButtonAbove(*e.object);
        const Engine::Rect& r = e.rect->rect;
        auto* img = e.object->Get<Engine::UiImage>();
        if (img && img->IsEnabled()) {
            DrawImage(*img, r, Shaded(img->color, button, alpha, hovered), painter);
        } else if (auto* own = e.object->Get<Engine::UiButton>(); own && own->IsEnabled()) {
            // A button without an image still needs a face to be found.
            Triangles face;
            Sprites::Build("rounded", r, face);
            painter.Fill(face, Shaded({0.18f, 0.22f, 0.30f, 0.9f}, button, alpha, hovered));
        }
        if (auto* text = e.object->Get<Engine::UiText>(); text && text->IsEnabled())
            painter.Text(text->text, r, text->size, Shaded(text->color, button, alpha), text->align);
    }
    DrawFocus(scene, painter);
}

void DrawFocus(Engine::Scene& scene, UiPainter& painter) {
    if (!Engine::UiFocus::Visible()) return;
    Engine::UiButton* b = Engine::UiFocus::Focused(scene);
    auto* rect = b ? b->Owner().Get<Engine::UiRect>() : nullptr;
    if (!rect) return;
    // A frame just outside the button, wide enough to see from the sofa.
    const Engine::Rect r = rect->rect;
    const float w = FocusFrameWidth, gap = 3;
    // For a button at x 100, 200 wide, x0 is 92 and x1 is 303, so the frame spans 92 to 308. The
    // four bars overlap in the corners, which does not show because FocusColor is opaque.
    const float x0 = r.x - gap - w, y0 = r.y - gap - w, x1 = r.x + r.w + gap, y1 = r.y + r.h + gap;
    painter.FillRect({x0, y0, x1 + w - x0, w}, FocusColor);
    painter.FillRect({x0, y1, x1 + w - x0, w}, FocusColor);
    painter.FillRect({x0, y0, w, y1 + w - y0}, FocusColor);
    painter.FillRect({x1, y0, w, y1 + w - y0}, FocusColor);
}

}  // namespace View
