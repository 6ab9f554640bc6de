#pragma once
// Gives the online mode's button its unlocked look.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/UiImage.h"

namespace Ravelo::Menu {

class OnlineMode : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiImage> _imageToChange;
    std::string _unlockedImage;

    void ActivateOnline() {
        if (_imageToChange) _imageToChange->sprite = _unlockedImage;
    }
};

}  // namespace Ravelo::Menu
