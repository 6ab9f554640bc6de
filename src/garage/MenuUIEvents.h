/*
 * Holds one program-wide set of events, each with a static function that raises it. A control
 * calls the Send function, and whichever components have subscribed react, so neither side needs a
 * reference to the other. Data travels as event arguments; the purchase question also carries a
 * callback that brings the answer back to the asker.
 */
#pragma once
// The garage's UI channel: its controls and windows talk only through these events.
#include "garage/CarData.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"

namespace Ravelo::Menu {

// The events are static and outlive a scene's components, so a component that subscribes in
// OnCreated has to unsubscribe in OnDestroyed.
class MenuUIEvents {
public:
    // Answer of a purchase dialogue: true goes on with the purchase, false ends it.
    using PurchaseCallback = Engine::Delegate<void(bool)>;

    static inline Engine::Event<int> OnStarChanged;
    static inline Engine::Event<> OnTypeOfRaceButtonClicked;
    // The race-type window also raises this when it is disabled, so a handler can be entered again
    // during a raise.
    static inline Engine::Event<> OnCancelTypeOfRaceButtonClicked;
    static inline Engine::Event<> OnChoosingSpecialCar;
    static inline Engine::Event<> OnEndChoosingSpecialCar;
    static inline Engine::Event<> OnChoosingCar;
    static inline Engine::Event<> OnEndChoosingCar;
    static inline Engine::Event<const CarData&> OnSwitchingCar;
    static inline Engine::Event<int, PurchaseCallback> OnPurchaseConfirmation;
    static inline Engine::Event<> OnLevelsWindowButtonClicked;
    static inline Engine::Event<> OnCancelLevelsWindowButtonClicked;
    static inline Engine::Event<> OnCanvasSelectionButtonClicked;
    static inline Engine::Event<> OnCancelCanvasSelectionButtonClicked;
    static inline Engine::Event<> OnShowCanvasSelection;
    static inline Engine::Event<> OnHideMainCamera;

    static void SendStarChanged(int stars) { OnStarChanged.Send(stars); }
    static void SendTypeOfRaceButtonClicked() { OnTypeOfRaceButtonClicked.Send(); }
    static void SendCancelTypeOfRaceButtonClicked() { OnCancelTypeOfRaceButtonClicked.Send(); }
    static void SendOnChoosingSpecialCar() { OnChoosingSpecialCar.Send(); }
    static void SendOnEndChoosingSpecialCar() { OnEndChoosingSpecialCar.Send(); }
    static void SendOnChoosingCar() { OnChoosingCar.Send(); }
    static void SendOnEndChoosingCar() { OnEndChoosingCar.Send(); }
    static void SendOnSwitchingCar(const CarData& data) { OnSwitchingCar.Send(data); }
    // The callback may run before this returns: the purchase window answers false at once when the
    // price exceeds the balance, so the caller's state must be ready beforehand.
    static void SendPurchaseConfirmation(int price, PurchaseCallback callback) {
        OnPurchaseConfirmation.Send(price, callback);
    }
    static void SendLevelsWindowButtonClicked() { OnLevelsWindowButtonClicked.Send(); }
    static void SendCancelLevelsWindowButtonClicked() { OnCancelLevelsWindowButtonClicked.Send(); }
    static void SendCanvasSelectionButtonClicked() { OnCanvasSelectionButtonClicked.Send(); }
    static void SendCancelCanvasSelectionButtonClicked() { OnCancelCanvasSelectionButtonClicked.Send(); }
    static void SendShowCanvasSelection() { OnShowCanvasSelection.Send(); }
    static void SendHideMainCamera() { OnHideMainCamera.Send(); }
};

}  // namespace Ravelo::Menu
