#pragma once
// What the game asks of the device: opening an address, quitting, the application identifier.
#include <string>
#include <vector>

namespace Engine {

class Platform {
public:
    // Headless runs record the address; the window opens it with the opener, xdg-open unless
    // set (posix_spawn, no shell). The opener's process is waited for on a thread of its own, so
    // it leaves no zombie behind. An address that could not be opened (no opener, or the opener
    // gave up with a failure status) joins the unopened list, for the game to show it.
    static void OpenAddress(const std::string& address);
    static const std::vector<std::string>& OpenedAddresses();
    static void SetOpensForReal(bool on);
    static void SetOpener(std::string program);
    // The addresses that failed since the last call, oldest first; any thread may have added them.
    static std::vector<std::string> TakeUnopenedAddresses();
    // Openers started and not yet waited for.
    static int OpenersRunning();

    static void Quit();
    static bool QuitRequested();

    // The app's identifier (Engine::Application()) unless one is set for this run.
    static const std::string& AppIdentifier();
    static void SetAppIdentifier(std::string id);

    static void Reset();
};

}  // namespace Engine
