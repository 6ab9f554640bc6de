#pragma once
// Builds the kit's three level windows (finish, failed, pause) on the 1280x720 canvas, hidden.
// The scene may add its own components to the returned window objects, and dress the pieces
// handed back with them.
#include "platform/engine/Scene.h"
#include "platform/engine/UiText.h"

namespace Kit {

namespace WindowNames {
inline constexpr const char* Finish = "KitFinishWindow";
inline constexpr const char* Failed = "KitFailedWindow";
inline constexpr const char* Pause = "KitPauseWindow";
inline constexpr const char* FinishContinue = "FinishContinueButton";
inline constexpr const char* FinishRetry = "FinishRetryButton";
inline constexpr const char* FinishExit = "FinishExitButton";
inline constexpr const char* FailedTouches = "FailedTouchesLabel";
inline constexpr const char* FailedTouchesCaption = "FailedTouchesCaption";
inline constexpr const char* FailedTime = "FailedTimeLabel";
inline constexpr const char* FailedTimeCaption = "FailedTimeCaption";
inline constexpr const char* FailedCause = "FailedCauseLabel";
inline constexpr const char* FailedRetry = "FailedRetryButton";
inline constexpr const char* FailedExit = "FailedExitButton";
inline constexpr const char* PauseResume = "PauseResumeButton";
inline constexpr const char* PauseRetry = "PauseRetryButton";
inline constexpr const char* PauseExit = "PauseExitButton";
}  // namespace WindowNames

struct LevelWindows {
    Engine::SceneObject* finish = nullptr;
    Engine::SceneObject* failed = nullptr;
    Engine::SceneObject* pause = nullptr;
};

// What BuildLevelWindows makes beyond the windows: their buttons and labels that a scene dresses.
struct LevelWindowParts : LevelWindows {
    Engine::SceneObject* finishContinue = nullptr;  // the finish window's "Next"
    Engine::SceneObject* pauseResume = nullptr;
    Engine::UiText* failedCause = nullptr;
    Engine::UiText* failedTouchesCaption = nullptr;
    Engine::UiText* failedTouches = nullptr;
    Engine::UiText* failedTimeCaption = nullptr;
    Engine::UiText* failedTime = nullptr;  // empty: the scene fills it in
};

// Builds the windows under parent (or at the root), each hidden.
LevelWindowParts BuildLevelWindows(Engine::Scene& scene, Engine::SceneObject* parent = nullptr);
// The windows of a scene, by name (null where missing).
LevelWindows FindLevelWindows(const Engine::Scene& scene);

}  // namespace Kit
