#include "platform/engine/Platform.h"

#include <optional>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/engine/AppSettings.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Engine {

namespace {
struct State {
    std::vector<std::string> opened;
    bool forReal = false;
    bool quit = false;
    std::optional<std::string> appId;  // set for this run, else the app's own
};
State& St() {
    static State s;
    return s;
}
}  // namespace

void Platform::OpenAddress(const std::string& address) {
    St().opened.push_back(address);
    Log::Info("open address " + address);
    if (!St().forReal) return;
    // The address is one argument of xdg-open; no shell ever sees it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        Log::Warning("cannot start xdg-open for " + address);
}

const std::vector<std::string>& Platform::OpenedAddresses() { return St().opened; }
void Platform::SetOpensForReal(bool on) { St().forReal = on; }
void Platform::Quit() { St().quit = true; }
bool Platform::QuitRequested() { return St().quit; }
const std::string& Platform::AppIdentifier() { return St().appId ? *St().appId : Application().identifier; }
void Platform::SetAppIdentifier(std::string id) { St().appId = std::move(id); }
void Platform::Reset() { St() = State{}; }

}  // namespace Engine
