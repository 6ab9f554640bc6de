#pragma once
// What the app tells the engine about itself as it starts: where its data files lie, the name of
// its store's folder and its identifier on the device. The engine knows no product of its own;
// until the app sets these they are empty.
#include <string>

namespace Engine {

struct AppSettings {
    std::string dataFolder;   // the folder of the game's data files (cars.json, levels.json, ...)
    std::string storeFolder;  // the store's folder under $XDG_DATA_HOME (else ~/.local/share)
    std::string identifier;   // the application's identifier, as a store page names it
};

const AppSettings& Application();
void SetApplication(AppSettings settings);

}  // namespace Engine
