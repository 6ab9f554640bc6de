#pragma once
// A label with a made-up number of players online, drawn anew from the game's seeded random source
// whenever it is shown, so a headless run shows the same numbers every time.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class OnlineRandomizer : public Engine::Component {
public:
    // Set by the scene; both bounds inclusive.
    int _minimumOnline = 0;
    int _maximumOnline = 0;
    std::string _onlineTemplate = "{0}";
    Engine::Ref<Engine::UiText> _onlineText;

protected:
    void OnEnabled() override;
};

}  // namespace Ravelo::Menu
