#include "view/Window.h"

#include "platform/engine/Log.h"

// Until the renderer lands: no display is ever available, so the game runs headless.
namespace View {

bool DisplayAvailable() { return false; }

int RunWindow(Engine::Runtime&, const WindowOptions&, const std::function<bool()>&) {
    Engine::Log::Warning("this build has no window");
    return 1;
}

bool SaveScreenshot(const std::string&) { return false; }

}  // namespace View
