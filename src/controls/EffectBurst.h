#pragma once
// A one-off effect made from a template (a pickup's sparkle, a touch's sparks): it plays the
// particle systems of its object when it starts and removes the object once they are over.
#include <initializer_list>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace Ravelo::Controls {

class EffectBurst : public Engine::Component {
public:
    // A burst's template: one particle system per colour, each thrown its own way, lasting
    // `seconds`, its particles `size` metres across.
    static Engine::TemplatePtr Make(const std::string& name, std::initializer_list<Engine::Color> colors, float seconds,
                                    float size);

protected:
    void OnStarted() override;
    void OnFrame() override;
};

}  // namespace Ravelo::Controls
