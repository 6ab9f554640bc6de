/*
 * Thin builders over the scene kit's MakePanel, MakeLabel and MakeButton: each makes the object,
 * then sets on its component what the kit's call was not given, and returns that component for
 * further changes. MakeWindow is put together from the others but returns the root object, with
 * the shade, the panel and the title as its children.
 */
#include "scenes/garage/GarageLook.h"

#include "platform/engine/UiRect.h"

namespace Ravelo::Scenes::GarageLook {

using namespace SceneKit;

Engine::UiButton& IconButton(Engine::Scene& s, Engine::SceneObject* parent, const char* name, Engine::Rect r,
                             const char* sprite, std::function<void()> onClick) {
    auto& button = MakeButton(s, parent, name, r, "", std::move(onClick));
    button.Owner().Get<Engine::UiImage>()->sprite = sprite;
    return button;
}

Engine::UiImage& Image(Engine::Scene& s, Engine::SceneObject* parent, std::string name, Engine::Rect r,
                       Engine::Color c, std::string sprite) {
    auto& img = *MakePanel(s, parent, std::move(name), r, c).Get<Engine::UiImage>();
    img.sprite = std::move(sprite);
    return img;
}

Engine::UiText& Text(Engine::Scene& s, Engine::SceneObject* parent, std::string name, Engine::Rect r, std::string text,
                     float size, Engine::Color c, Engine::TextAlign align) {
    auto& label = *MakeLabel(s, parent, std::move(name), r, std::move(text), size).Get<Engine::UiText>();
    label.color = c;
    label.align = align;
    return label;
}

Engine::SceneObject& MakeWindow(Engine::Scene& s, const char* name, Engine::Rect panel, std::string title) {
    auto& window = s.CreateObject(name);
    MakePanel(s, &window, "Shade", FullScreen, Shade).Get<Engine::UiRect>()->catchesPointer = true;
    Image(s, &window, "Panel", panel, WindowFace, "rounded");
    // The title's band ends 20 units below the panel's top edge: a panel at y 250, 220 high, has
    // its title from 400 to 450.
    Text(s, &window, "Title", {panel.x, panel.y + panel.h - 70, panel.w, 50}, std::move(title), 36, Accent);
    return window;
}

}  // namespace Ravelo::Scenes::GarageLook
