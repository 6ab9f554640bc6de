#pragma once

namespace App {

// The `parking` executable: command line, window or headless run, script, demo, prefs tool.
int RunParking(int argc, char** argv);

}  // namespace App
