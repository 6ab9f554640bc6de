#pragma once
// The kit's first-run step: on a store that has never run the game it switches the ambient sound
// on ("AmbientSound" = 3), once; the kit's own key remembers that the step is done.
#include "platform/engine/Component.h"

namespace Kit {

class FirstRun final : public Engine::Component {
public:
    static constexpr const char* DoneKey = "KitFirstRunDone";
    static constexpr const char* AmbientSoundKey = "AmbientSound";
    static constexpr int SettingOn = 3;

    // Runs the step on the running game's store; false when it had run before.
    static bool Apply();

protected:
    void OnCreated() override;
};

}  // namespace Kit
