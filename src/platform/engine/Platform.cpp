#include "platform/engine/Platform.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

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

// Shared with the threads that wait for openers; never freed, so a thread still waiting when the
// game ends finds it in place.
struct Openers {
    std::mutex lock;
    std::string program = "xdg-open";
    std::vector<std::string> unopened;
    std::atomic<int> running{0};
};
Openers& Op() {
    static Openers* o = new Openers;
    return *o;
}

void Unopened(std::string address) {
    std::lock_guard g(Op().lock);
    Op().unopened.push_back(std::move(address));
}
}  // namespace

void Platform::OpenAddress(const std::string& address) {
    St().opened.push_back(address);
    Log::Info("open address " + address);
    if (!St().forReal) return;
    // The address is one argument of the opener; no shell ever sees it.
    std::string program;
    {
        std::lock_guard g(Op().lock);
        program = Op().program;
    }
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start " + program + " for " + address);
        Unopened(address);
        return;
    }
    ++Op().running;
    std::thread([pid, address] {
        int status = 0;
        pid_t done;
        do done = waitpid(pid, &status, 0);
        while (done == -1 && errno == EINTR);
        // 127: the opener's own programs were not found.
        if (done == pid && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) Unopened(address);
        --Op().running;
    }).detach();
}

void Platform::SetOpener(std::string program) {
    std::lock_guard g(Op().lock);
    Op().program = std::move(program);
}

std::vector<std::string> Platform::TakeUnopenedAddresses() {
    std::lock_guard g(Op().lock);
    return std::exchange(Op().unopened, {});
}

int Platform::OpenersRunning() { return Op().running.load(); }

const std::vector<std::string>& Platform::OpenedAddresses() { return St().opened; }
void Platform::SetOpensForReal(bool on) { St().forReal = on; }
void Platform::Quit() { St().quit = true; }
bool Platform::QuitRequested() { return St().quit; }
const std::string& Platform::AppIdentifier() { return St().appId ? *St().appId : Application().identifier; }
void Platform::SetAppIdentifier(std::string id) { St().appId = std::move(id); }
void Platform::Reset() {
    St() = State{};
    std::lock_guard g(Op().lock);
    Op().program = "xdg-open";
    Op().unopened.clear();
}

}  // namespace Engine
