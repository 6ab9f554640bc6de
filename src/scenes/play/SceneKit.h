#pragma once
// Small builders for the scenes' UI and shared objects, laid out on the 1280x720 canvas
// (lower-left origin, y up). Decoration (panels, labels) lets the pointer through; buttons
// catch it.
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiButton.h"

namespace Ravelo::Scenes {

class SceneLoader;

namespace SceneKit {

// The game's UI palette.
inline constexpr Engine::Color Background{0.08f, 0.09f, 0.11f, 1};
inline constexpr Engine::Color Bar{0.05f, 0.05f, 0.07f, 0.85f};
inline constexpr Engine::Color ButtonFace{0.18f, 0.42f, 0.78f, 1};
inline constexpr Engine::Color Accent{0.98f, 0.72f, 0.16f, 1};
// The colour of the way on and the quiet colour of the way back, on every scene's windows.
inline constexpr Engine::Color Go{0.16f, 0.7f, 0.3f, 1};
inline constexpr Engine::Color Quiet{0.3f, 0.32f, 0.38f, 1};
inline constexpr Engine::Color TextColor = Engine::White;

inline constexpr Engine::Rect FullScreen{0, 0, Engine::CanvasWidth, Engine::CanvasHeight};

// Names of the objects every routed scene carries.
inline constexpr const char* TransitionObject = "SceneTransition";
inline constexpr const char* LoaderObject = "SceneLoader";
inline constexpr float ClosingSeconds = 0.5f, OpeningSeconds = 0.5f;

// A primitive mesh placed in its parent's frame: local position, Euler angles in degrees, and the
// scale that sizes it.
Engine::MeshRenderer& MakeMesh(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                               Engine::Primitive shape, Engine::Vec3 at, Engine::Vec3 scale,
                               Engine::MaterialPtr material, Engine::Vec3 euler = Engine::Vec3(0));

// A coloured rectangle.
Engine::SceneObject& MakePanel(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                               Engine::Rect rect, Engine::Color color, int layer = 0);

// A text label.
Engine::SceneObject& MakeLabel(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                               Engine::Rect rect, std::string text, float size = 28);

// A button of type B (Engine::UiButton or a subclass): the object carries a UiRect, a UiImage and
// the button, with a child "Label" carrying the text. onClick, when given, is its first listener.
template <class B = Engine::UiButton>
B& MakeButton(Engine::Scene& scene, Engine::SceneObject* parent, std::string name, Engine::Rect rect,
              std::string label, std::function<void()> onClick = {});

// Puts obj's rect and those of everything under it in the given UI layer.
void RaiseLayer(Engine::SceneObject& obj, int layer);

// A listener that calls target's method, with the given arguments, while target lives, and
// nothing once it is gone.
template <auto Method, class T, class... Args>
std::function<void()> CallOn(T& target, Args... args) {
    return [ref = Engine::Ref<T>(target), args...] {
        if (T* t = ref.Get()) (t->*Method)(args...);
    };
}

// The transition object: an animator with the closing and opening clips bound to their triggers
// (the closing clip ends with the event that calls "OnAnimationOver"), the scene transition, the
// mediation controller and the ad coordinator with this scene's banner and interstitial switches.
Engine::SceneObject& MakeTransition(Engine::Scene& scene, bool showBanner, bool showInterstitial);

// An object carrying the scene router.
SceneLoader& MakeSceneLoader(Engine::Scene& scene);

namespace detail {
Engine::SceneObject& ButtonObject(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                                  Engine::Rect rect, std::string label);
}

template <class B>
B& MakeButton(Engine::Scene& scene, Engine::SceneObject* parent, std::string name, Engine::Rect rect,
              std::string label, std::function<void()> onClick) {
    auto& obj = detail::ButtonObject(scene, parent, std::move(name), rect, std::move(label));
    B& button = obj.Add<B>();
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace SceneKit
}  // namespace Ravelo::Scenes
