#pragma once
// Named pictures: sprites of several colours, drawn once in a tile of their own units and laid
// over a UI rect. The image's texture offset (in tile widths and heights) scrolls the picture and
// the tile repeats, so a drifting background covers its rect however far it has gone. A picture
// is drawn so that its left and right edges (and top and bottom) meet without a seam.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "view/Sprites.h"

namespace View {

// Triangles of one colour, drawn in order.
struct Layer {
    Engine::Color color;
    Triangles tris;
};

struct Picture {
    Engine::Vec2 size{1};  // the tile, in the picture's own units (x right, y up)
    std::vector<Layer> layers;
};

class Pictures {
public:
    static bool Has(const std::string& name);
    // The named picture's layers over r: one tile the size of r, scrolled by offset and repeated
    // to cover r, clipped to r, every colour multiplied by tint. One layer out per layer of the
    // picture; nothing for an unknown name.
    static std::vector<Layer> Build(const std::string& name, const Engine::Rect& r, Engine::Vec2 offset,
                                    const Engine::Color& tint);
};

// The loading screen's backdrop: a car park at dusk seen from above.
Picture CarParkPicture();

}  // namespace View
