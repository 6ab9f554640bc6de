// The paint canvas: one swatch per colour of the catalogue's palette (a swatch's position is its
// colour id), a mark around the car's current colour and a button that closes it.
#include <string>

#include "garage/CanvasSelection.h"
#include "content/Cars.h"
#include "garage/ColorPicker.h"
#include "garage/MenuUIEvents.h"
#include "garage/PaintMark.h"
#include "platform/engine/UiRect.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

void BuildPaintCanvas(GarageParts& g) {
    Engine::Scene& s = g.scene;
    const auto& paint = g.catalogue.paint;
    // Between the stats panel (which ends at x 350) and the advert panels (from x 930), so the
    // car's figures and the offers stay in view.
    constexpr float Left = 360, Step = 58;
    auto& canvas = MakePanel(s, nullptr, Objects::PaintCanvas, {Left, 140, 565, 100}, WindowFace);
    canvas.Get<Engine::UiImage>()->sprite = "rounded";
    canvas.Get<Engine::UiRect>()->catchesPointer = true;
    canvas.Add<Menu::CanvasSelection>();
    auto& picker = canvas.Add<Menu::ColorPicker>();
    picker.Colors = paint;
    auto& mark = canvas.Add<Menu::PaintMark>();
    mark._palette = paint;
    for (const auto& car : g.catalogue.cars) mark._bodyColors.push_back(car.body);
    for (std::size_t i = 0; i < paint.size(); ++i) {
        const int id = static_cast<int>(i);
        const float x = Left + 14 + static_cast<float>(i) * Step;
        // Beneath each swatch: the mark of the current colour, then an edge that sets even the
        // darkest paint off the canvas.
        auto& ring = Image(s, &canvas, std::string(Objects::PaintMarker) + std::to_string(i), {x - 5, 150, 62, 80},
                           Engine::White, "rounded");
        mark._marks.emplace_back(ring.Owner());
        Image(s, &canvas, "SwatchEdge", {x - 2, 153, 56, 74}, Quiet, "rounded");
        auto& swatch = MakeButton(s, &canvas, Objects::PaintPrefix + std::to_string(i), {x, 155, 52, 70}, "",
                                  CallOn<&Menu::ColorPicker::SetColor>(picker, id));
        swatch.onClick.AddListener(CallOn<&Menu::PaintMark::Refresh>(mark));
        swatch.Owner().Get<Engine::UiImage>()->color = paint[i];
        swatch.Owner().Get<Engine::UiImage>()->sprite = "rounded";
    }
    CloseButton(s, &canvas, Objects::PaintClose, {Left + 481, 160, 74, 60}, "Done",
                Menu::MenuUIEvents::SendCancelCanvasSelectionButtonClicked, 22);
}

}  // namespace Ravelo::Scenes
