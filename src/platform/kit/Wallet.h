#pragma once
// The kit's dollars: a balance in the kit's own preference key, paid into by finished levels and
// spent in the garage.
#include <cstdint>

namespace Kit {

class Wallet {
public:
    static constexpr const char* BalanceKey = "KitDollars";
    static std::int32_t Balance();
    static void Add(std::int32_t dollars);
    // Takes the dollars when the balance covers them; false (and nothing taken) otherwise.
    static bool Spend(std::int32_t dollars);
};

}  // namespace Kit
