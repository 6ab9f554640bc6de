// The first scene of a run: a title over a car park at dusk and the boot's progress bar, which
// fills over two seconds before the transition hands over to the garage.
#include "controls/Parallax.h"
#include "flow/GameInitializer.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/kit/FirstRun.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {
// Dims the backdrop's own colours, so the gold title and the bar stand out over it.
constexpr Engine::Color BackdropTint{0.64f, 0.66f, 0.78f, 1};
}  // namespace

void BuildLoadingScene(Engine::Scene& scene) {
    using namespace SceneKit;
    // A car park at dusk behind the title, drifting sideways while the game loads; the picture
    // repeats, so however long the load takes its edge never shows.
    auto& background = MakePanel(scene, nullptr, "Background", FullScreen, BackdropTint);
    background.Get<Engine::UiImage>()->sprite = "car-park";
    background.Add<Controls::Parallax>().speed = 0.05f;
    MakeLabel(scene, nullptr, Objects::Title, {240, 400, 800, 120}, "Ravelo Parking", 72).Get<Engine::UiText>()->color =
        Accent;
    MakeLabel(scene, nullptr, "Tagline", {240, 350, 800, 40}, "Ten levels. One city. Park it perfectly.", 26);

    MakePanel(scene, nullptr, "ProgressBarFrame", {340, 200, 600, 28}, Bar).Get<Engine::UiImage>()->sprite = "rounded";
    auto* bar = MakePanel(scene, nullptr, Objects::ProgressBar, {344, 204, 592, 20}, Accent).Get<Engine::UiImage>();
    bar->sprite = "rounded";
    bar->fill = Engine::FillMethod::Horizontal;
    bar->fillAmount = GameInitializer::StartValue;
    MakeLabel(scene, nullptr, "LoadingLabel", {340, 240, 600, 40}, "Loading", 24);

    // A store that has never run the game gets the kit's first-run settings.
    scene.CreateObject("KitFirstRun").Add<Kit::FirstRun>();

    MakeTransition(scene, false, false);
    auto& loader = MakeSceneLoader(scene);
    auto& boot = scene.CreateObject(Objects::Boot).Add<GameInitializer>();
    boot.SetLoader(&loader);
    boot.SetProgressBar(bar);
}

}  // namespace Ravelo::Scenes
