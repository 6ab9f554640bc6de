#pragma once
// `parking levels generate --seed N --count K [--kinds A,B] [--places A,B] [--jobs N] --out FILE`:
// builds candidate levels at the city's places from kinds of level (docs/packs.md), keeps those
// that every car of the catalogue can be planned into and that the autopilot parks with two
// stars or more (as `levels check --drive` finds), sets each clock from the slowest car's time,
// sorts them by difficulty and writes them as a level file. One seed gives one file, byte for
// byte. Exit status: 0 written; 1 fewer good levels found than asked for (nothing written);
// 2 a bad command line (one line on err naming the word at fault).
// The candidates, the rounds and the file are the packs folder's (packs/Generator.h); here the
// command line and the proof.
#include <ostream>
#include <string>
#include <vector>

namespace App {

// args: the words after "levels", "generate" first.
int RunLevelsGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace App
