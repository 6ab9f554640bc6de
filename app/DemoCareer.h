#pragma once
// The career demo behind `parking --demo` and the level autopilot behind the script command
// `autopilot`, both on the kit's autopilot. DemoCareer.cpp registers them with the seams of
// Demo.h.
#include <memory>
#include <ostream>
#include <string>

#include "Demo.h"
#include "platform/engine/Runtime.h"

namespace App {

// From the garage, through its buttons, to career level 1; the autopilot parks every level in
// turn, the finish window's continue leading to the next, and the last one's exit leads back to
// the garage. One line per level, then
//   career: N/L levels, S stars; simulated X s in Y s (Z×)
// Exit status 0 only when every level of the career was finished.
std::unique_ptr<DemoPlay> StartCareerDemo(Engine::Runtime& runtime, std::ostream& out, int levels);
// The same played headless to its end on the fixed step; returns the exit status.
int RunCareerDemo(Engine::Runtime& runtime, std::ostream& out, int levels);

// The autopilot of the live level, for the script driver: Done once the level is finished.
AutopilotStep TakeOverLevel(Engine::Runtime& runtime);

// A store file in a new temporary folder, for a demo that was given none; the folder is removed
// when the guard goes.
class FreshStore {
public:
    FreshStore();
    ~FreshStore();
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;
    const std::string& Path() const { return _file; }

private:
    std::string _dir, _file;
};

}  // namespace App
