#pragma once
// The seams of the automatic players, which are written with the game and plug in here:
//   the career demo behind `parking --demo`, and
//   the level autopilot behind the script command `autopilot`.
// A file of app/ registers its player with a static initialiser (parking_app is an object
// library, so such a file is always linked), or code calls the setter before the run.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/Runtime.h"

namespace App {

// One play of the career demo on a runtime whose first scene has started. Step runs it up to
// the next frame it needs and says whether it wants that frame; the caller runs the frame in
// between (the fixed step headless, the window's clock in a window). Finish gives the exit
// status; the report goes to the stream the play was started with.
class DemoPlay {
public:
    virtual ~DemoPlay() = default;
    virtual bool Step() = 0;
    virtual int Finish() = 0;
};
// levels: the career's length.
using DemoRunner = std::unique_ptr<DemoPlay> (*)(Engine::Runtime& runtime, std::ostream& out, int levels);
// Plays it headless to its end on the runtime's fixed step; returns its exit status.
int PlayHeadless(DemoPlay& play, Engine::Runtime& runtime);
void SetDemoRunner(DemoRunner runner);
DemoRunner GetDemoRunner();

enum class AutopilotState { Driving, Done, Failed };
// Called by the script driver between two frames while the autopilot drives; on Failed it says
// why in `failure`. Runs under the window's clock as well as headless, so it never steps frames.
using AutopilotStep = std::function<AutopilotState(std::string& failure)>;
// Takes over the car of the live level and returns the step to call between frames.
using AutopilotRunner = AutopilotStep (*)(Engine::Runtime& runtime);
void SetAutopilotRunner(AutopilotRunner runner);
AutopilotRunner GetAutopilotRunner();

}  // namespace App
