#pragma once
// The channel that asks the scene router for a scene. Only the garage's level buttons raise
// OnLoadLevels; the other requests have no raiser in the game and stay part of the channel.
#include "platform/engine/Event.h"

namespace Ravelo::Scenes {

class SceneEvents {
public:
    static inline Engine::Event<> OnLoadLevels;
    static inline Engine::Event<> OnLoadGarage;
    static inline Engine::Event<> OnLoadCity;
    // No listener in the game.
    static inline Engine::Event<> OnAllowSceneActivation;

    static void SendLoadLevels() { OnLoadLevels.Send(); }
    static void SendLoadGarage() { OnLoadGarage.Send(); }
    static void SendLoadCity() { OnLoadCity.Send(); }
    static void SendAllowSceneActivation() { OnAllowSceneActivation.Send(); }
};

}  // namespace Ravelo::Scenes
