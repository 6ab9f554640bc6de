#pragma once
// The script commands about the player's car: put it somewhere, and check where it stands.
// Their rows are in the table of ScriptCommands.cpp.
#include "ScriptCommands.h"

namespace App {

// place car X Z HEADING: the car at X, Z (metres on the ground) facing HEADING degrees, at rest.
Steps<bool> PlaceCar(ScriptPlayer& player, const ScriptCommand& command);
// expect car X Z METRES: the car stands upright within METRES of X, Z.
Steps<bool> ExpectCar(ScriptPlayer& player, const ScriptCommand& command);

}  // namespace App
