/*
 * Hands the platform the scene's address, or a store page address built from the app's identifier.
 */
#include "garage/LinkButton.h"

#include "platform/engine/Platform.h"

namespace Ravelo::Menu {

void LinkButton::Open() { Engine::Platform::OpenAddress(_link); }

void LinkButton::OpenRatePage() {
    Engine::Platform::OpenAddress("market://details?id=" + Engine::Platform::AppIdentifier());
}

}  // namespace Ravelo::Menu
