#pragma once
// The script command that puts the player's car somewhere (`expect near` with the car's name
// checks where it stands). Its row is in the table of ScriptCommands.cpp.
#include "ScriptCommands.h"

namespace App {

// place car X Z HEADING: the car at X, Z (metres on the ground) facing HEADING degrees, at rest.
Steps<bool> PlaceCar(ScriptPlayer& player, const ScriptCommand& command);

}  // namespace App
