#pragma once
// The preference keys the kit reads and writes, each text spelled once, here. The kit lies below
// the game's key table (src/state/PrefKeys.h) and cannot name it; a test of the game holds every
// text here equal to the game's own for the same key.
namespace Kit::Keys {

// The career level being played and its results: "Completed" + n, "Star" + n, "Minutes" + n,
// "Seconds" + n with n = "LevelID" (Engine::IndexedKeyName).
inline constexpr const char* LevelID = "LevelID";
inline constexpr const char* Completed = "Completed";
inline constexpr const char* Star = "Star";
inline constexpr const char* Minutes = "Minutes";
inline constexpr const char* Seconds = "Seconds";

// The settings: the control layout (0 steering wheel, 1 on-screen arrows, 3 keyboard) and the
// toggles of the settings screen, 3 for on and 0 for off.
inline constexpr const char* ControlType = "ControlType";
inline constexpr const char* AmbientSound = "AmbientSound";
inline constexpr const char* Shaft = "Shaft";
inline constexpr int SettingOn = 3;
inline constexpr int SettingOff = 0;
inline constexpr int KeyboardLayout = 3;

// The car shown on the kit's car selector, and a car's paint: "CarColor" + the car's id.
inline constexpr const char* CarID = "CarID";
inline constexpr const char* CarColor = "CarColor";

// The kit's own: the first-run step is done; the car camera chosen last (0 chase, 1 bumper,
// 2 top); the parking aids' toggles (3 on, 0 off, on while never set).
inline constexpr const char* FirstRunDone = "KitFirstRunDone";
inline constexpr const char* CameraView = "KitCameraView";
inline constexpr const char* ParkingSensors = "KitParkingSensors";
inline constexpr const char* GuideLines = "KitGuideLines";
inline constexpr const char* ResultView = "KitResultView";
// The ghost car of the player's best run in a career level (3 on, 0 off, on while never set).
inline constexpr const char* GhostCar = "GhostCar";

}  // namespace Kit::Keys
