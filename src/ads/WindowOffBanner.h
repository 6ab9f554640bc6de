#pragma once
// A marker that a scene may place on a window; enabling it changes nothing.
#include "platform/engine/Component.h"

namespace Ravelo::Ads {

class WindowOffBanner final : public Engine::Component {
protected:
    void OnEnabled() override {}
};

}  // namespace Ravelo::Ads
