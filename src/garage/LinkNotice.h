#pragma once
// A small notice for an address the device could not open (no opener, or the opener failed):
// it shows the address for a few seconds so the player can type it in elsewhere. A newer
// address takes the place of the one shown.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class LinkNotice : public Engine::Component {
public:
    // Set by the scene: the panel that shows and hides, and the label for the address.
    Engine::Ref<Engine::SceneObject> _panel;
    Engine::Ref<Engine::UiText> _addressText;
    float _showSeconds = 8;  // real seconds

    void Close();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    double _hideAt = 0;  // real time
};

}  // namespace Ravelo::Menu
