#pragma once
// The channel that asks the scene router for a scene. Only the garage's level buttons raise
// OnLoadLevels; the router hears the other two requests too, which nothing in the game raises
// (the scenes' buttons call their router directly).
#include "platform/engine/Event.h"

namespace Ravelo::Scenes {

class SceneEvents {
public:
    static inline Engine::Event<> OnLoadLevels;
    static inline Engine::Event<> OnLoadGarage;
    static inline Engine::Event<> OnLoadCity;

    static void SendLoadLevels() { OnLoadLevels.Send(); }
    static void SendLoadGarage() { OnLoadGarage.Send(); }
    static void SendLoadCity() { OnLoadCity.Send(); }
};

}  // namespace Ravelo::Scenes
