/*
 * Gives the play scene's objects compile-time string names, so that the code that makes an object
 * and the code that looks it up can share one spelling. Most are literals; the main camera and
 * four labels of the failed window take their text from the classes that own those names. The
 * constants join the same Objects namespace that GameScenes.h opens, so an identifier defined in
 * both headers would not compile where both are included.
 */
#pragma once
// Names of the play scene's objects that the script driver taps and tests look up. The garage
// button stays in GameScenes.h with the rest of the route.
#include "controls/CameraSwitch.h"
#include "platform/kit/LevelWindows.h"

namespace Ravelo::Scenes::Objects {

inline constexpr const char* ModeSetter = "ModeSetter";
inline constexpr const char* Career = "Career";
inline constexpr const char* FreeDrive = "FreeDrive";
// The text differs from the identifier: the object is called "Levels". It also begins with
// GameScenes.h's LevelPrefix, "Level", so matching on that prefix alone would catch it along with
// "Level1".
inline constexpr const char* LevelContainer = "Levels";
inline constexpr const char* FreeDriveSpawn = "FreeDriveSpawn";
inline constexpr const char* CarSpawner = "CarSpawner";
inline constexpr const char* Ground = "Ground";
inline constexpr const char* DeathZone = "DeathZone";

// Here too the text is not the identifier: a search for "InputBridge" would miss the object named
// "InputSystem".
inline constexpr const char* InputBridge = "InputSystem";
inline constexpr const char* ArrowKeys = "ArrowKeys";
inline constexpr const char* LeftButton = "LeftButton";
inline constexpr const char* RightButton = "RightButton";
inline constexpr const char* GasButton = "GasButton";
inline constexpr const char* BrakeButton = "BrakeButton";
inline constexpr const char* HandbrakeButton = "HandbrakeButton";

// The camera switch finds the main camera by this name.
inline constexpr const char* MainCamera = Controls::CameraSwitch::MainCameraName;
// Spelled out here, unlike MainCamera above, whose text changes with the camera switch's own
// constant.
inline constexpr const char* BumperCamera = "BumperCamera";
inline constexpr const char* TopCamera = "TopCamera";
inline constexpr const char* CameraButton = "CameraButton";

inline constexpr const char* Hud = "Hud";
inline constexpr const char* LevelLabel = "LevelLabel";
inline constexpr const char* ClockLabel = "ClockLabel";
inline constexpr const char* TimeLeftLabel = "TimeLeftLabel";
inline constexpr const char* TouchesLabel = "TouchesLabel";
inline constexpr const char* Speedometer = "Speedometer";
inline constexpr const char* CareerComplete = "CareerComplete";
// The name before this one is its prefix, so telling the two apart takes a comparison of the whole
// string.
inline constexpr const char* CareerCompleteWindow = "CareerCompleteWindow";
inline constexpr const char* CareerStars = "CareerStars";
inline constexpr const char* CareerGarageButton = "CareerGarageButton";
inline constexpr const char* CareerNextButton = "CareerNextButton";
// The career-complete window's pages, when the career is longer than ten levels.
inline constexpr const char* CareerPreviousPage = "CareerPreviousPage";
inline constexpr const char* CareerNextPage = "CareerNextPage";
inline constexpr const char* CareerPage = "CareerPage";
inline constexpr const char* SpeedLabel = "SpeedLabel";
inline constexpr const char* GearLabel = "GearLabel";
inline constexpr const char* RpmLabel = "RpmLabel";
// The parking aids.
inline constexpr const char* SensorsPanel = "SensorsPanel";
inline constexpr const char* GuideLines = "GuideLines";
inline constexpr const char* ResultPanel = "ResultPanel";
inline constexpr const char* ResultLabel = "ResultLabel";

// Labels of the kit's failed window, and the two frames the game adds to it.
inline constexpr const char* FailedTimeLabel = Kit::WindowNames::FailedTime;
inline constexpr const char* FailedTimeCaption = Kit::WindowNames::FailedTimeCaption;
inline constexpr const char* FailedCauseLabel = Kit::WindowNames::FailedCause;
inline constexpr const char* FailedTouchesCaption = Kit::WindowNames::FailedTouchesCaption;
// The four names above follow the kit when it renames a label; these two frames are literals and
// change only here.
inline constexpr const char* FailedTimeFrame = "FailedTimeFrame";
inline constexpr const char* FailedTouchFrame = "FailedTouchFrame";

inline constexpr const char* PauseButton = "PauseButton";
inline constexpr const char* LeaveWindow = "LeaveWindow";
inline constexpr const char* LeaveConfirmButton = "LeaveConfirmButton";
inline constexpr const char* LeaveCancelButton = "LeaveCancelButton";
inline constexpr const char* LeaveTitle = "LeaveTitle";
inline constexpr const char* FacingHint = "FacingHint";
// A separate name from LeaveTitle, so looking up one does not find the other.
inline constexpr const char* LeaveFreeDriveTitle = "LeaveFreeDriveTitle";

inline constexpr const char* SettingsLoader = "SettingsLoader";
// Distinct from the garage's "AmbientSoundToggle", which starts with the same text.
inline constexpr const char* AmbientSound = "AmbientSound";

}  // namespace Ravelo::Scenes::Objects
