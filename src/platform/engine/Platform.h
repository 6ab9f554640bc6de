#pragma once
// What the game asks of the device: opening an address, quitting, the application identifier.
#include <string>
#include <vector>

namespace Engine {

class Platform {
public:
    // Headless runs record the address; the window opens it with xdg-open (posix_spawn, no shell).
    static void OpenAddress(const std::string& address);
    static const std::vector<std::string>& OpenedAddresses();
    static void SetOpensForReal(bool on);

    static void Quit();
    static bool QuitRequested();

    // The app's identifier (Engine::Application()) unless one is set for this run.
    static const std::string& AppIdentifier();
    static void SetAppIdentifier(std::string id);

    static void Reset();
};

}  // namespace Engine
