#pragma once
// One star of the rating popup.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/UiImage.h"

namespace Ravelo::Menu {

class Star : public Engine::Component {
public:
    // Set by the scene.
    std::string _defaultStar;
    std::string _activeStar;
    int _starNumber = 0;

    void SetDefaultState();
    void SetActiveState();
    void SendNumber();

protected:
    void OnStarted() override;

private:
    Engine::Ref<Engine::UiImage> _image;
};

}  // namespace Ravelo::Menu
