/*
 * Keeps the balance in the preference store alone and reads it afresh for each payment or
 * purchase.
 */
#include "platform/kit/Wallet.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

std::int32_t Wallet::Balance() { return Engine::Prefs().ReadInt(BalanceKey, 0); }

void Wallet::Add(std::int32_t dollars) {
    if (dollars <= 0) return;
    // Summed in 64 bits, so a balance near INT32_MAX stops there instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(Balance()) + dollars;
    Engine::Prefs().WriteInt(BalanceKey, sum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sum));
}

bool Wallet::Spend(std::int32_t dollars) {
    // A negative amount would raise the balance; an amount of 0 succeeds.
    if (dollars < 0) return false;
    const std::int32_t balance = Balance();
    if (balance < dollars) return false;
    Engine::Prefs().WriteInt(BalanceKey, balance - dollars);
    return true;
}

}  // namespace Kit
