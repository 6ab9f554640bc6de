/*
 * Assembles scene objects from engine components and returns references, which pass no ownership
 * to the caller. Each builder asks the scene for a new object, attaches its components and sets
 * their fields straight after. The button builder reuses the label builder for its text, and the
 * header's button template adds the clickable component to the object it gets back. Building the
 * transition gathers animation, scene change and adverts on a single object.
 */
#include "scenes/play/SceneKit.h"

#include "flow/SceneLoader.h"
#include "ads/AdInitializator.h"
#include "ads/SdkMediationController.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Animation.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Scenes::SceneKit {

// Returns the renderer rather than the object, and takes over the material reference passed in.
Engine::MeshRenderer& MakeMesh(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                               Engine::Primitive shape, Engine::Vec3 at, Engine::Vec3 scale,
                               Engine::MaterialPtr material, Engine::Vec3 euler) {
    auto& obj = scene.CreateObject(std::move(name), parent);
    obj.GetTransform().SetLocalPosition(at);
    obj.GetTransform().SetLocalEulerAngles(euler);
    obj.GetTransform().SetLocalScale(scale);
    obj.Add<Engine::MeshHolder>(shape);
    return obj.Add<Engine::MeshRenderer>(std::move(material));
}

Engine::SceneObject& MakePanel(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                               Engine::Rect rect, Engine::Color color, int layer) {
    auto& obj = scene.CreateObject(std::move(name), parent);
    obj.Add<Engine::UiRect>(rect, layer).catchesPointer = false;
    obj.Add<Engine::UiImage>().color = color;
    return obj;
}

Engine::SceneObject& MakeLabel(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                               Engine::Rect rect, std::string text, float size) {
    auto& obj = scene.CreateObject(std::move(name), parent);
    obj.Add<Engine::UiRect>(rect).catchesPointer = false;
    auto& label = obj.Add<Engine::UiText>(std::move(text));
    label.size = size;
    label.color = TextColor;
    return obj;
}

namespace detail {
Engine::SceneObject& ButtonObject(Engine::Scene& scene, Engine::SceneObject* parent, std::string name,
                                  Engine::Rect rect, std::string label) {
    auto& obj = scene.CreateObject(std::move(name), parent);
    obj.Add<Engine::UiRect>(rect);
    auto& face = obj.Add<Engine::UiImage>();
    face.color = ButtonFace;
    face.sprite = "rounded";
    // The label gets the button's own rect unchanged, not an offset inside it. It lets the pointer
    // through, so a press on the text still lands on the button's rect.
    MakeLabel(scene, &obj, "Label", rect, std::move(label));
    return obj;
}
}  // namespace detail

// Walks the tree depth first. An object without a rect is passed over, but its children are still
// visited. The layer is set, not added, so differences in layer within the tree are lost, and
// children added later keep their own.
void RaiseLayer(Engine::SceneObject& obj, int layer) {
    if (auto* rect = obj.Get<Engine::UiRect>()) rect->layer = layer;
    for (auto* child : obj.GetTransform().Children()) RaiseLayer(child->Owner(), layer);
}

Engine::SceneObject& MakeTransition(Engine::Scene& scene, bool showBanner, bool showInterstitial) {
    auto& obj = scene.CreateObject(TransitionObject);
    auto& animator = obj.Add<Engine::Animator>();
    // The closing clip's event sits at 0.5 s, its full length, so it fires as the clip ends. The
    // opening clip carries no event.
    animator.clips = {
        {SceneTransition::SceneClosingTrigger, ClosingSeconds,
         {{ClosingSeconds, SceneTransition::AnimationOverOperation}}},
        {SceneTransition::SceneOpeningTrigger, OpeningSeconds, {}},
    };
    // Each trigger has the same name as the clip it starts, so the pairs map a name to itself.
    animator.triggers = {
        {SceneTransition::SceneClosingTrigger, SceneTransition::SceneClosingTrigger},
        {SceneTransition::SceneOpeningTrigger, SceneTransition::SceneOpeningTrigger},
    };
    obj.Add<SceneTransition>();
    obj.Add<Ads::SdkMediationController>();
    auto& coordinator = obj.Add<Ads::AdInitializator>();
    // The switches are set once Add has returned, so code that runs inside Add still sees the
    // members' initial values.
    coordinator._showBanner = showBanner;
    coordinator._showInterstitial = showInterstitial;
    return obj;
}

SceneLoader& MakeSceneLoader(Engine::Scene& scene) { return scene.CreateObject(LoaderObject).Add<SceneLoader>(); }

}  // namespace Ravelo::Scenes::SceneKit
