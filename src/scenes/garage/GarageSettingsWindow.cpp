// The settings window, opened from the top bar: the ambient sound and sun shafts toggles, the
// parking aids' toggles, the ghost car's and the choice of driving controls, which the kit's
// widgets store, and the ways to the player's own settings (sound and picture, keys).
#include <functional>
#include <utility>

#include "controls/CustomMobileInputType.h"
#include "platform/kit/ControlSelection.h"
#include "platform/kit/SettingsScreen.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;
using Engine::SceneObject;

namespace {

struct ControlChoice {
    const char* name;
    const char* label;
    Controls::CustomMobileInputType type;
};

constexpr ControlChoice Choices[] = {
    {Objects::ControlWheel, "Wheel", Controls::CustomMobileInputType::MobileSteer},
    {Objects::ControlArrows, "Arrows", Controls::CustomMobileInputType::MobileArrows},
    {Objects::ControlKeyboard, "Keys", Controls::CustomMobileInputType::Keyboard},
};

}  // namespace

void BuildSettingsWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::SettingsWindow, {360, 55, 560, 535}, "Settings");
    auto& screen = window.Add<Kit::SettingsScreen>();
    auto& ambient = ColoredButton(s, &window, Objects::AmbientSoundToggle, {390, 420, 245, 64}, "", ButtonFace,
                                  CallOn<&Kit::SettingsScreen::ToggleAmbientSound>(screen), 24);
    auto& shafts = ColoredButton(s, &window, Objects::SunShaftsToggle, {645, 420, 245, 64}, "", ButtonFace,
                                 CallOn<&Kit::SettingsScreen::ToggleSunShafts>(screen), 24);
    // The parking aids, one toggle each.
    const std::pair<const char*, std::function<void()>> aids[] = {
        {Objects::SensorsToggle, CallOn<&Kit::SettingsScreen::ToggleSensors>(screen)},
        {Objects::GuideLinesToggle, CallOn<&Kit::SettingsScreen::ToggleGuideLines>(screen)},
        {Objects::ResultViewToggle, CallOn<&Kit::SettingsScreen::ToggleResultView>(screen)}};
    for (int i = 0; i < 3; ++i) {
        auto& aid = ColoredButton(s, &window, aids[i].first, {390 + 170.f * static_cast<float>(i), 345, 160, 64}, "",
                                  ButtonFace, aids[i].second, 21);
        screen.aidLabels[i] = aid.GetInTree<Engine::UiText>();
        screen.aidFaces[i] = aid.Get<Engine::UiImage>();
    }
    // The ghost of the player's best run in a career level, on a row of its own.
    auto& ghost = ColoredButton(s, &window, Objects::GhostCarToggle, {517, 270, 245, 64}, "", ButtonFace,
                                CallOn<&Kit::SettingsScreen::ToggleGhostCar>(screen), 24);
    screen.ghostLabel = ghost.GetInTree<Engine::UiText>();
    screen.ghostFace = ghost.Get<Engine::UiImage>();
    screen.ambientLabel = ambient.GetInTree<Engine::UiText>();
    screen.shaftLabel = shafts.GetInTree<Engine::UiText>();
    // A toggle that is off reads off at a glance: the quiet face.
    screen.ambientFace = ambient.Get<Engine::UiImage>();
    screen.shaftFace = shafts.Get<Engine::UiImage>();
    screen.onColor = ButtonFace;
    screen.offColor = Quiet;

    Text(s, &window, "ControlsCaption", {390, 215, 500, 36}, "Controls", 26, Accent);
    auto& controls = window.Add<Kit::ControlSelection>();
    controls.chosenColor = Gold;
    controls.otherColor = Quiet;
    float x = 390;
    for (const ControlChoice& choice : Choices) {
        const int id = static_cast<int>(choice.type);
        auto& button = ColoredButton(s, &window, choice.name, {x, 140, 160, 64}, choice.label, Quiet,
                                     CallOn<&Kit::ControlSelection::Select>(controls, id), 26);
        controls.choices.push_back({id, button.Get<Engine::UiImage>()});
        x += 170;
    }
    auto& soundPicture = ColoredButton(s, &window, Objects::SoundPictureButton, {390, 70, 190, 56},
                                       "Sound & picture", ButtonFace, {}, 22);
    auto& keys = ColoredButton(s, &window, Objects::KeysButton, {590, 70, 120, 56}, "Keys", ButtonFace, {}, 22);
    CloseButton(s, &window, Objects::SettingsClose, {720, 70, 170, 56}, "Close", CallOn<&SceneObject::Hide>(window),
                26);
    BuildPlayerSettingsWindows(g, soundPicture, keys);
    window.Hide();
    g.settingsButton->Get<Engine::UiButton>()->onClick.AddListener(CallOn<&SceneObject::Show>(window));
}

}  // namespace Ravelo::Scenes
