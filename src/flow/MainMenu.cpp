/*
 * Shows the overlay, if one is set, before asking the runtime for the scene, or quits the
 * application.
 */
#include "flow/MainMenu.h"

#include "platform/engine/Platform.h"
#include "platform/engine/Runtime.h"

namespace Ravelo::Scenes {

void MainMenu::LoadLevel(const std::string& name) {
    if (Loading) Loading->Show();
    Engine::Runtime::Get().LoadNow(name);
}

void MainMenu::Exit() { Engine::Platform::Quit(); }

}  // namespace Ravelo::Scenes
