/*
 * Hides its own object at start when the scene's name contains "Garage", capitals included.
 */
#include "controls/MenuCamera.h"

#include "platform/engine/Scene.h"

namespace Ravelo::Controls {

void MenuCamera::OnStarted() {
    if (GetScene().Name().find("Garage") != std::string::npos) Owner().Hide();
}

}  // namespace Ravelo::Controls
