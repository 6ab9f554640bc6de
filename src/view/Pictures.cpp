#include "view/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace View {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

namespace {

const std::map<std::string, Picture>& Registry() {
    static const std::map<std::string, Picture> pictures{{"car-park", CarParkPicture()}};
    return pictures;
}

// The share of a tile by which an offset shifts the picture, 0 up to 1; an offset that is no
// number (a clock gone wrong) shows the picture unshifted.
float Shift(float offset) {
    if (!std::isfinite(offset)) return 0;
    const float f = offset - std::floor(offset);
    return f >= 1 ? 0 : f;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

bool Pictures::Has(const std::string& name) { return Registry().count(name) > 0; }

std::vector<Layer> Pictures::Build(const std::string& name, const Rect& r, Vec2 offset, const Color& tint) {
    std::vector<Layer> out;
    auto it = Registry().find(name);
    if (it == Registry().end() || r.w <= 0 || r.h <= 0) return out;
    const Picture& picture = it->second;
    const Vec2 scale{r.w / picture.size.x, r.h / picture.size.y};
    // A texture offset moves the picture the other way: at a shift of a quarter the first tile
    // starts a quarter of r left of (below) r, and the next one fills the rest.
    const float sx = Shift(offset.x), sy = Shift(offset.y);
    const int across = sx > 0 ? 2 : 1, up = sy > 0 ? 2 : 1;
    out.reserve(picture.layers.size());
    Triangles tile;
    for (const Layer& layer : picture.layers) {
        Layer drawn{{layer.color.r * tint.r, layer.color.g * tint.g, layer.color.b * tint.b, layer.color.a * tint.a}, {}};
        drawn.tris.reserve(layer.tris.size() * across * up);
        for (int j = 0; j < up; ++j)
            for (int i = 0; i < across; ++i) {
                const Vec2 origin{r.x + (i - sx) * r.w, r.y + (j - sy) * r.h};
                tile.clear();
                for (Vec2 p : layer.tris) tile.push_back(origin + p * scale);
                // Each tile keeps to its own square, so neighbours never overlap.
                ClipToRect(tile, Intersect({origin.x, origin.y, r.w, r.h}, r));
                drawn.tris.insert(drawn.tris.end(), tile.begin(), tile.end());
            }
        out.push_back(std::move(drawn));
    }
    return out;
}

}  // namespace View
