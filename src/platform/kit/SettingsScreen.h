#pragma once
// The kit's settings screen: ambient sound and sun-shafts toggles, stored as 3 (on) or 0 (off),
// and the parking aids' toggles (the sensors, the reversing guide lines, the result view) and the
// ghost car's, stored the same way under keys of the kit's own and on while never set.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/kit/KitKeys.h"

namespace Kit {

class SettingsScreen : public Engine::Component {
public:
    static constexpr const char* AmbientSoundKey = Keys::AmbientSound;
    static constexpr const char* ShaftKey = Keys::Shaft;
    static constexpr int On = Keys::SettingOn;
    static constexpr int Off = Keys::SettingOff;
    enum class Aid { Sensors, GuideLines, ResultView };
    static constexpr const char* AidKeys[] = {Keys::ParkingSensors, Keys::GuideLines, Keys::ResultView};
    static constexpr const char* AidCaptions[] = {"Sensors", "Guide lines", "Result view"};

    // Labels of the two toggles, showing "<caption>: on" or "<caption>: off".
    Engine::Ref<Engine::UiText> ambientLabel;
    Engine::Ref<Engine::UiText> shaftLabel;
    // The toggles' faces, when set: onColor while on, offColor while off.
    Engine::Ref<Engine::UiImage> ambientFace;
    Engine::Ref<Engine::UiImage> shaftFace;
    Engine::Color onColor{1, 1, 1, 1};
    Engine::Color offColor{1, 1, 1, 1};
    std::string ambientCaption = "Ambient sound";
    std::string shaftCaption = "Sun shafts";
    // The aids' labels and faces, in the order of Aid, when set.
    Engine::Ref<Engine::UiText> aidLabels[3];
    Engine::Ref<Engine::UiImage> aidFaces[3];
    // The ghost car's label and face, when set.
    static constexpr const char* GhostCarKey = Keys::GhostCar;
    Engine::Ref<Engine::UiText> ghostLabel;
    Engine::Ref<Engine::UiImage> ghostFace;
    std::string ghostCaption = "Ghost car";

    void ToggleAmbientSound() { SetAmbientSound(!AmbientSound()); }
    void ToggleSunShafts() { SetSunShafts(!SunShafts()); }
    void SetAmbientSound(bool on);
    void SetSunShafts(bool on);
    static bool AmbientSound();
    static bool SunShafts();
    static bool AidOn(Aid aid);
    void SetAid(Aid aid, bool on);
    void ToggleSensors() { SetAid(Aid::Sensors, !AidOn(Aid::Sensors)); }
    void ToggleGuideLines() { SetAid(Aid::GuideLines, !AidOn(Aid::GuideLines)); }
    void ToggleResultView() { SetAid(Aid::ResultView, !AidOn(Aid::ResultView)); }
    // The ghost of the player's best run beside them in a career level: on unless set off (0).
    static bool GhostCar();
    void SetGhostCar(bool on);
    void ToggleGhostCar() { SetGhostCar(!GhostCar()); }

protected:
    void OnEnabled() override;

private:
    void ShowLabels();
};

}  // namespace Kit
