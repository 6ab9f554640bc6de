#pragma once
// The product the engine runs: the app names its store folder, its identifier and its data folder
// to the engine (Engine::Application()) before main, for the game and for every program built on
// the app (its tests and benchmarks).
#include <string>

namespace App {

// The data folder: share/<product>/ beside the executable's bin/ when the game is installed
// (cmake --install), else the source tree's assets/ (a run from the build folder).
std::string FindDataFolder();

}  // namespace App
