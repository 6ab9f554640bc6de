#pragma once
// On the level container, whose children are the career levels in order, each with its spawn
// point as its first child. When created it shows the level stored under the level key and hands
// that level's spawn point to the car spawner; past the last level the career starts over.
#include "flow/PopUp.h"
#include "level/InstantiateCar.h"
#include "platform/engine/Object.h"

namespace Ravelo::Game {

class LevelsSetup : public PopUp {
public:
    // Set by the scene.
    Engine::Ref<InstantiateCar> _instantiateCarScript;
    int _levelCount = 0;  // the career's length; 0: as many as the container has levels

protected:
    void OnCreated() override { SetMode(); }

private:
    void SetMode();
    static int GetCurrentLVL();
};

}  // namespace Ravelo::Game
