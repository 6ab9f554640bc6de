#pragma once
// Opens an address, or this game's page in the platform's app store.
#include <string>

#include "platform/engine/Component.h"

namespace Ravelo::Menu {

class LinkButton : public Engine::Component {
public:
    // Set by the scene.
    std::string _link;

    void Open();
    void OpenRatePage();
};

}  // namespace Ravelo::Menu
