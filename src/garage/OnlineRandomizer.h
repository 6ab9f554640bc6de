#pragma once
// A label with a made-up number of players online, drawn anew whenever it is shown.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/UiText.h"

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
