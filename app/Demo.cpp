#include "Demo.h"

namespace App {

namespace {
// Constant-initialised, so a static initialiser elsewhere may set them in any order.
constinit DemoRunner g_demo = nullptr;
constinit AutopilotRunner g_autopilot = nullptr;
}  // namespace

int PlayHeadless(DemoPlay& play, Engine::Runtime& runtime) {
    while (play.Step()) runtime.Step();
    return play.Finish();
}

void SetDemoRunner(DemoRunner runner) { g_demo = runner; }
DemoRunner GetDemoRunner() { return g_demo; }
void SetAutopilotRunner(AutopilotRunner runner) { g_autopilot = runner; }
AutopilotRunner GetAutopilotRunner() { return g_autopilot; }

}  // namespace App
