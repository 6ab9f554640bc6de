#pragma once
// What the buttons of the kit's level windows do: each loads a scene at once, without the
// animated transition, and puts the game clock back to normal speed (a pause may have held it).
namespace Kit {

// The level in play + 1 ("LevelID", or a pack's own key), then the current scene again.
void ContinueCareer();
// The current scene again.
void RetryLevel();
// The scene "Garage".
void ExitToGarage();

inline constexpr const char* GarageScene = "Garage";

}  // namespace Kit
