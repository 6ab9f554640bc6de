#pragma once
// The play scene's menu channel: its buttons talk to its windows only through these events.
// The ad-break pair is heard by the level's ad-break window and raised by nothing in the game.
#include "platform/engine/Event.h"

namespace Ravelo::Game {

class GameUIEvents {
public:
    static inline Engine::Event<> OnLeaveButtonClicked;
    static inline Engine::Event<> OnCancelLeaveButtonClicked;
    static inline Engine::Event<> OnShowAdBrake;
    static inline Engine::Event<> OnHideAdBrake;

    static void SendLeaveButtonClicked() { OnLeaveButtonClicked.Send(); }
    static void SendCancelLeaveButtonClicked() { OnCancelLeaveButtonClicked.Send(); }
    static void SendShowAdBrake() { OnShowAdBrake.Send(); }
    static void SendHideAdBrake() { OnHideAdBrake.Send(); }
};

}  // namespace Ravelo::Game
