#pragma once
// The lock overlay over a car the player does not own: it fades in and blocks the controls
// beneath it while such a car is shown.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/UiCanvasGroup.h"

namespace Ravelo::Menu {

class Lock : public Engine::Component {
public:
    static constexpr int Visible = 1;
    static constexpr int Invisible = 0;

    // Set by the scene; may have no listener.
    Engine::SceneBoundEvent _specialCarActivated;
    Engine::SceneBoundEvent _specialCarDeactivated;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Activate();
    void Disable();
    void ActivateSpecialCar();
    void DisableSpecialCar();
    void SetOverlay(int alpha);

    Engine::Ref<Engine::UiCanvasGroup> _canvasGroup;
};

}  // namespace Ravelo::Menu
