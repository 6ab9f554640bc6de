#pragma once
// The shape of a car body as data: where the bonnet, the screens, the roof and the deck or bed
// sit along the car, how high its shoulder, nose and tail stand, how it narrows to the roof and
// the ends, how it swells over the wheels, and whether it carries a wing. Lengths are shares of
// the car's length, heights shares of its height and widths shares of its width, so one style
// serves any size: the car's own size (assets/cars.json) scales it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetFile.h"

namespace Bodies {

struct BodyModel;

// What lies behind the cabin: a boot lid, a hatch that the rear screen runs down to, or an open
// load bed with walls.
enum class Deck { Boot, Hatch, Bed };

struct BodyStyle {
    std::string name;
    // Along the car, from the nose back (shares of the length); the deck takes what is left.
    float bonnet = 0.28f;      // the nose to the windscreen's foot
    float windscreen = 0.14f;  // the windscreen's run: the longer, the more raked
    float roof = 0.30f;        // the roof's run (an open car: the cockpit's)
    float rearScreen = 0.12f;  // the rear screen's run
    Deck deck = Deck::Boot;
    bool hasRoof = true;  // false: an open car, a cockpit behind a windscreen frame
    // Heights above the underside (shares of the height).
    float belt = 0.56f;      // the shoulder line under the side windows
    float nose = 0.42f;      // the nose's top
    float tail = 0.50f;      // the tail's top
    float bedDepth = 0.30f;  // a bed's or cockpit's floor below the shoulder
    // Widths (shares of the width).
    float tumblehome = 0.82f;  // the roof's width against the body's
    float noseWidth = 0.90f;   // at the very nose
    float tailWidth = 0.93f;   // at the very tail
    // In metres: the swell of the body over each wheel, and a rear wing's height over the deck
    // (0: no wing).
    float archFlare = 0.03f;
    float spoiler = 0;
    // A body modelled by hand instead of lofted: an OBJ file, named relative to the body file's
    // folder ("bodies/NAME.obj"), which the content reads at start (BodyModel.h). The fields
    // above still place the seats, the dashboard and the wheels' fit.
    std::string obj;
    std::shared_ptr<const BodyModel> model;

    // The deck's run: what the bonnet, the screens and the roof leave of the length.
    float DeckRun() const { return 1 - bonnet - windscreen - roof - rearScreen; }
};

// The table of styles in a body file: {"bodies": [{"style": "hatchback", ...}, ...]}. Each
// fault is one line naming the file, the style and the field; a profile whose parts do not fit
// the length "crosses itself".
std::vector<BodyStyle> ReadBodyStyles(const nlohmann::json& file, const Engine::AssetPlace& where);
// One style's entry.
BodyStyle ReadBodyStyle(const nlohmann::json& entry, const Engine::AssetPlace& where);

// The style of that name, or null.
const BodyStyle* FindStyle(const std::vector<BodyStyle>& styles, const std::string& name);

}  // namespace Bodies
