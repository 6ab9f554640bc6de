// The paint canvas: one swatch per colour of the catalogue's palette (a swatch's position is its
// colour id) and a button that closes it.
#include <string>

#include "garage/CanvasSelection.h"
#include "garage/CarCatalogue.h"
#include "garage/ColorPicker.h"
#include "garage/MenuUIEvents.h"
#include "platform/engine/UiRect.h"
#include "scenes/GameScenes.h"
#include "scenes/GarageBuilders.h"
#include "scenes/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

// Builds the paint strip from the catalogue's palette. One list feeds both the picker's Colors and
// the swatches, so the index bound to a swatch's click is the id SetColor expects; reordering the
// palette changes what each id means. Swatches step 78 units and are 66 wide: the eighth spans 831
// to 897, just left of Done at 910, so a ninth would overlap it. The panel catches the pointer, so
// presses between swatches stop there.
void BuildPaintCanvas(GarageParts& g) {
    Engine::Scene& s = g.scene;
    const auto& paint = g.catalogue.paint;
    auto& canvas = MakePanel(s, nullptr, Objects::PaintCanvas, {260, 140, 760, 110}, WindowFace);
    canvas.Get<Engine::UiRect>()->catchesPointer = true;
    canvas.Add<Menu::CanvasSelection>();
    auto& picker = canvas.Add<Menu::ColorPicker>();
    picker.Colors = paint;
    for (std::size_t i = 0; i < paint.size(); ++i) {
        const int id = static_cast<int>(i);
        auto& swatch = MakeButton(s, &canvas, Objects::PaintPrefix + std::to_string(i), {285 + i * 78.f, 160, 66, 70},
                                  "", CallOn<&Menu::ColorPicker::SetColor>(picker, id));
        swatch.Owner().Get<Engine::UiImage>()->color = paint[i];
        swatch.Owner().Get<Engine::UiImage>()->sprite = "rounded";
    }
    ColoredButton(s, &canvas, Objects::PaintClose, {910, 165, 95, 60}, "Done", Quiet,
                  Menu::MenuUIEvents::SendCancelCanvasSelectionButtonClicked, 24);
}

}  // namespace Ravelo::Scenes
