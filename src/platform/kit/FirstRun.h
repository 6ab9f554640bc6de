#pragma once
// The kit's first-run step: on a store that has never run the game it switches the ambient sound
// on ("AmbientSound" = 3) and picks the control layout for the machine: the keyboard
// ("ControlType" = 3) where there is no touch screen, the steering wheel (the default, 0) where
// there is one. Once; the kit's own key remembers that the step is done.
#include "platform/engine/Component.h"
#include "platform/kit/KitKeys.h"

namespace Kit {

class FirstRun final : public Engine::Component {
public:
    static constexpr const char* DoneKey = Keys::FirstRunDone;
    static constexpr const char* AmbientSoundKey = Keys::AmbientSound;
    static constexpr int SettingOn = Keys::SettingOn;
    static constexpr const char* ControlTypeKey = Keys::ControlType;
    static constexpr int KeyboardLayout = Keys::KeyboardLayout;

    // Runs the step on the running game's store; false when it had run before.
    static bool Apply();

protected:
    void OnCreated() override;
};

}  // namespace Kit
