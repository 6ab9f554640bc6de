#pragma once
// The garage's look: its colours beyond the game's palette and the small UI builders its bars and
// windows share. Rects are canvas units of the 1280x720 reference canvas (lower-left origin, y
// up); text sizes are pixels of that canvas.
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes::GarageLook {

inline constexpr Engine::Color Shade{0, 0, 0, 0.6f};
inline constexpr Engine::Color WindowFace{0.1f, 0.11f, 0.14f, 0.97f};
using SceneKit::Go;
inline constexpr Engine::Color Gold{0.95f, 0.68f, 0.12f, 1};
// The price of a car not owned yet: gold, toned down.
inline constexpr Engine::Color DimmedPrice{0.62f, 0.52f, 0.32f, 0.8f};
using SceneKit::Quiet;
inline constexpr Engine::Color BarBack{0.2f, 0.21f, 0.25f, 1};
inline constexpr Engine::Color Warning{1.0f, 0.4f, 0.35f, 1};
inline constexpr Engine::Color Online{0.3f, 0.9f, 0.4f, 1};
inline constexpr Engine::Color Dark{0.08f, 0.08f, 0.1f, 1};

// A button of type B in the garage's look: a rounded face of its own colour.
template <class B = Engine::UiButton>
Engine::SceneObject& ColoredButton(Engine::Scene& s, Engine::SceneObject* parent, const char* name, Engine::Rect r,
                                   std::string label, Engine::Color face, std::function<void()> onClick = {},
                                   float textSize = 28) {
    auto& button = SceneKit::MakeButton<B>(s, parent, name, r, std::move(label), std::move(onClick));
    button.Owner().template Get<Engine::UiImage>()->color = face;
    button.Owner().template Get<Engine::UiImage>()->sprite = "rounded";
    button.Owner().template GetInTree<Engine::UiText>()->size = textSize;
    return button.Owner();
}

// A window's way out, in the quiet colour: Escape and the pad's B press it too.
inline Engine::SceneObject& CloseButton(Engine::Scene& s, Engine::SceneObject* parent, const char* name,
                                        Engine::Rect r, std::string label, std::function<void()> onClick,
                                        float textSize = 28) {
    auto& button = ColoredButton(s, parent, name, r, std::move(label), Quiet, std::move(onClick), textSize);
    button.Get<Engine::UiButton>()->closesWindow = true;
    return button;
}

// A button that shows a sprite and no text (the arrows).
Engine::UiButton& IconButton(Engine::Scene& s, Engine::SceneObject* parent, const char* name, Engine::Rect r,
                             const char* sprite, std::function<void()> onClick);

Engine::UiImage& Image(Engine::Scene& s, Engine::SceneObject* parent, std::string name, Engine::Rect r,
                       Engine::Color c, std::string sprite = {});

Engine::UiText& Text(Engine::Scene& s, Engine::SceneObject* parent, std::string name, Engine::Rect r, std::string text,
                     float size, Engine::Color c = SceneKit::TextColor,
                     Engine::TextAlign align = Engine::TextAlign::Center);

// A window: a shade over the whole garage that takes the pointer, so nothing beneath it can be
// touched while it is open, and a panel with a title.
Engine::SceneObject& MakeWindow(Engine::Scene& s, const char* name, Engine::Rect panel, std::string title);

}  // namespace Ravelo::Scenes::GarageLook
