#pragma once
// Sparks where the car touches something: a copy of the burst template at each touch's point
// (Kit::TouchEvents), which removes itself when it is over.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace Ravelo::Controls {

class TouchSparks : public Engine::Component {
public:
    Engine::TemplatePtr burst;  // set by the scene

    // Orange and white, short and small: struck metal, not a pickup's sparkle.
    static Engine::TemplatePtr Sparks();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Throw(Engine::Vec3 point);
};

}  // namespace Ravelo::Controls
