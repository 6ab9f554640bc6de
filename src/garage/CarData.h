#pragma once
// One entry of the garage's car catalogue.
#include "platform/engine/Template.h"

namespace Ravelo::Menu {

struct CarData {
    // The car as the garage shows it; it carries a CarLoad and the kit's vehicle sound.
    Engine::TemplatePtr Prefab;
    int Price = 0;  // dollars
    int Slot = -1;  // the index of the car's saved keys ("BoughtCar" + Slot, ...); -1: its catalogue index
};

}  // namespace Ravelo::Menu
