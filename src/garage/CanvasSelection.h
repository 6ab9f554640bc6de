#pragma once
// The selection canvas (the paint palette): shown and hidden through the garage UI channel.
#include "flow/PopUp.h"

namespace Ravelo::Menu {

class CanvasSelection : public PopUp {
protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace Ravelo::Menu
