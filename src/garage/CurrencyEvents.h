#pragma once
// The dollar channel: purchase requests and the balance events of whatever wallet the garage has.
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"

namespace Ravelo::Menu {

class CurrencyEvents {
public:
    // Answer of a wallet: true when it took the dollars.
    using BuyCallback = Engine::Delegate<void(bool)>;

    static inline Engine::Event<int> OnDollarsChanged;
    static inline Engine::Event<int> OnDollarsRemoved;
    static inline Engine::Event<int, BuyCallback> BuyOperation;
    static inline Engine::Event<> OnDollarsDeficient;
    static inline Engine::Event<> OnDollarsSuccesfull;

    static void SendDollarsChanged(int dollarsAmount) { OnDollarsChanged.Send(dollarsAmount); }
    static void SendDollarsRemoved(int dollarsAmount) { OnDollarsRemoved.Send(dollarsAmount); }
    static void TryBuy(int price, BuyCallback callback) { BuyOperation.Send(price, callback); }
    static void SendDollarsDeficient() { OnDollarsDeficient.Send(); }
    static void SendDollarsSuccesfull() { OnDollarsSuccesfull.Send(); }
};

}  // namespace Ravelo::Menu
