#pragma once
// The kit's car-select step: remembers which car the player is looking at, the car that the
// kit's paint and colour keys refer to.
#include "platform/kit/KitKeys.h"

namespace Kit {

class CarSelect {
public:
    static constexpr const char* CarIdKey = Keys::CarID;
    static void Step(int shownIndex);
    static int Current();
};

}  // namespace Kit
