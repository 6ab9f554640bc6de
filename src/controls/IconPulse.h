#pragma once
// Makes a HUD icon swell and settle while the clip player on its object plays a clip (the coin
// icon when a coin is collected).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Ravelo::Controls {

class IconPulse : public Engine::Component {
public:
    float grow = 0.5f;  // the largest extra size, a share of the icon's own

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Rect _rest;
};

}  // namespace Ravelo::Controls
