#pragma once
// The names of the objects on the route between the game's scenes (registered in
// scenes/game/Registry.h), which scripts tap and tests look up: the loading scene's, the
// garage's, and those every scene carries.

namespace Ravelo::Scenes {

// Object names of the scenes' route.
namespace Objects {
// Loading.
inline constexpr const char* ProgressBar = "ProgressBar";
inline constexpr const char* Boot = "GameInitializer";
// Garage: the stand and its controls.
inline constexpr const char* Stand = "Stand";
inline constexpr const char* CarSelection = "CarSelection";
inline constexpr const char* StatsPrefix = "Stats";  // + car index: one panel per car
inline constexpr const char* LeftArrow = "LeftArrow";
inline constexpr const char* RightArrow = "RightArrow";
inline constexpr const char* LockOverlay = "LockOverlay";
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* BuyButton = "BuyButton";
inline constexpr const char* BuyShort = "BuyShort";  // above Buy: the dollars missing
inline constexpr const char* PaintButton = "PaintButton";
inline constexpr const char* ViewLeft = "ViewLeft";
inline constexpr const char* ViewRight = "ViewRight";
inline constexpr const char* DetailsButton = "DetailsButton";  // opens and closes the car's figures
inline constexpr const char* DetailsPanel = "DetailsPanel";
// Garage: the top bar.
inline constexpr const char* Dollars = "Dollars";
inline constexpr const char* OnlineCounter = "OnlineCounter";
inline constexpr const char* SettingsButton = "SettingsButton";
inline constexpr const char* RateUsButton = "RateUsButton";
inline constexpr const char* MoreGamesButton = "MoreGamesButton";
inline constexpr const char* ExitButton = "ExitButton";
inline constexpr const char* QuitWindow = "QuitWindow";  // Exit's question
inline constexpr const char* ConfirmQuit = "ConfirmQuit";
inline constexpr const char* CancelQuit = "CancelQuit";
inline constexpr const char* LinkNotice = "LinkNotice";  // an address no opener could open
inline constexpr const char* LinkNoticeText = "LinkNoticeText";
// Garage: the race-type window.
inline constexpr const char* TypeOfRaceWindow = "TypeOfRaceWindow";
inline constexpr const char* CareerButton = "CareerButton";
inline constexpr const char* CareerProgress = "CareerProgress";
inline constexpr const char* FreeDriveButton = "FreeDriveButton";
inline constexpr const char* RaceTypeClose = "RaceTypeClose";
inline constexpr const char* ChallengesButton = "ChallengesButton";
// Garage: the Challenges window (the daily level, the packs, a pack's levels).
inline constexpr const char* ChallengesWindow = "ChallengesWindow";
inline constexpr const char* DailyPlay = "DailyPlay";
inline constexpr const char* PackRowPrefix = "Pack";           // + row number from 1
inline constexpr const char* PackLevelPrefix = "PackLevel";    // + tile number from 1 on the page
inline constexpr const char* PackReason = "PackReason";
inline constexpr const char* PackLevelsPrevious = "PackLevelsPrevious";
inline constexpr const char* PackLevelsNext = "PackLevelsNext";
inline constexpr const char* ChallengesClose = "ChallengesClose";
// Garage: the levels window.
inline constexpr const char* LevelsWindow = "LevelsWindow";
inline constexpr const char* LevelPrefix = "Level";  // + level number, 1 to the career's length
inline constexpr const char* WatchBestPrefix = "WatchBest";  // + level number: its best run
inline constexpr const char* LevelsClose = "LevelsClose";
// The levels window's pages, when the career is longer than one page.
inline constexpr const char* LevelsPrevious = "LevelsPrevious";
inline constexpr const char* LevelsNext = "LevelsNext";
inline constexpr const char* LevelsPage = "LevelsPage";
// Garage: the purchase window.
inline constexpr const char* PurchaseWindow = "PurchaseWindow";
inline constexpr const char* PurchasePrice = "PurchasePrice";
inline constexpr const char* PurchaseMessage = "PurchaseMessage";
inline constexpr const char* PurchaseHint = "PurchaseHint";  // after a refusal: where dollars come from
inline constexpr const char* ConfirmPurchase = "ConfirmPurchase";
inline constexpr const char* CancelPurchase = "CancelPurchase";
// Garage: the paint canvas.
inline constexpr const char* PaintCanvas = "PaintCanvas";
inline constexpr const char* PaintPrefix = "Paint";  // + colour id 0..7
inline constexpr const char* PaintClose = "PaintClose";
inline constexpr const char* PaintMarker = "PaintMarker";  // the ring around the current colour
// Garage: the rating popup.
inline constexpr const char* RatePopUp = "RatePopUp";
inline constexpr const char* StarPrefix = "Star";  // + rating 1..5
inline constexpr const char* RateButton = "RateButton";
inline constexpr const char* RateLater = "RateLater";
// Garage: the settings window.
inline constexpr const char* SettingsWindow = "SettingsWindow";
inline constexpr const char* AmbientSoundToggle = "AmbientSoundToggle";
inline constexpr const char* SunShaftsToggle = "SunShaftsToggle";
inline constexpr const char* SensorsToggle = "SensorsToggle";
inline constexpr const char* GuideLinesToggle = "GuideLinesToggle";
inline constexpr const char* ResultViewToggle = "ResultViewToggle";
inline constexpr const char* GhostCarToggle = "GhostCarToggle";
inline constexpr const char* ControlWheel = "ControlWheel";
inline constexpr const char* ControlArrows = "ControlArrows";
inline constexpr const char* ControlKeyboard = "ControlKeyboard";
inline constexpr const char* SettingsClose = "SettingsClose";
// Garage: the player's own settings, opened from the settings window: sound and picture, keys.
inline constexpr const char* SoundPictureButton = "SoundPictureButton";
inline constexpr const char* KeysButton = "KeysButton";
inline constexpr const char* SoundPictureWindow = "SoundPictureWindow";
inline constexpr const char* SoundPictureClose = "SoundPictureClose";
inline constexpr const char* KeyBindingsWindow = "KeyBindingsWindow";
inline constexpr const char* KeyBindingsClose = "KeyBindingsClose";
inline constexpr const char* KeyBindingsReset = "KeyBindingsReset";
inline constexpr const char* KeyBindingsStatus = "KeyBindingsStatus";
// + the action's name ("forward") + "1" or "2": the button of that key slot.
inline constexpr const char* KeySlotPrefix = "Key_";
// Garage: adverts and rewards.
inline constexpr const char* AdBreak = "AdBreak";
inline constexpr const char* AdWarnPanel = "AdWarnPanel";
inline constexpr const char* AdWarnText = "AdWarnText";
inline constexpr const char* RewardPanel = "RewardPanel";
inline constexpr const char* RewardCountdownLabel = "RewardCountdown";
inline constexpr const char* CollectRewardButton = "CollectRewardButton";
inline constexpr const char* WatchAdButton = "WatchAdButton";
inline constexpr const char* OfferPanel = "OfferPanel";
inline constexpr const char* WatchOfferAdButton = "WatchOfferAdButton";
inline constexpr const char* SpecialPanel = "SpecialPanel";
inline constexpr const char* WatchSpecialAdButton = "WatchSpecialAdButton";
// Garage: the cameras.
inline constexpr const char* OrbitView = "OrbitView";
inline constexpr const char* SideView = "SideView";
inline constexpr const char* DetailView = "DetailView";
// City.
inline constexpr const char* GarageButton = "GarageButton";
// Every scene.
inline constexpr const char* Title = "Title";
inline constexpr const char* ButtonBar = "ButtonBar";
}  // namespace Objects

}  // namespace Ravelo::Scenes
