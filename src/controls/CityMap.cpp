/*
 * Maps ground points linearly onto the canvas area, and each frame uses that to centre the car's
 * dot and to hide the dots of coins that are gone.
 */
#include "controls/CityMap.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

Engine::Vec2 CityMap::ToCanvas(Engine::Vec2 g) const {
    const Engine::Vec2 span = worldMax - worldMin;
    // With the default bounds and area, ground (50, 0) lands on (150, 100). The bounds must differ
    // on both axes, as the span is a divisor.
    return {area.x + (g.x - worldMin.x) / span.x * area.w, area.y + (g.y - worldMin.y) / span.y * area.h};
}

Engine::Rect CityMap::ToCanvas(Engine::Vec2 groundMin, Engine::Vec2 groundMax) const {
    const Engine::Vec2 a = ToCanvas(groundMin), b = ToCanvas(groundMax);
    // The smaller corner and absolute sizes keep width and height from going negative, whichever
    // corner comes first.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Engine::Vec2 CityMap::DotAt(Engine::Vec2 ground) const {
    const Engine::Vec2 at = ToCanvas(ground);
    return {std::clamp(at.x, area.x, area.x + area.w), std::clamp(at.y, area.y, area.y + area.h)};
}

void CityMap::OnFrame() {
    if (auto* dot = carDot.Get())
        if (auto* car = GetScene().FindFirst<Kit::VehicleController>()) {
            const Engine::Vec3 p = car->GetTransform().Position();
            const Engine::Vec2 at = DotAt({p.x, p.z});
            dot->rect.x = at.x - dot->rect.w / 2;
            dot->rect.y = at.y - dot->rect.h / 2;
        }
    for (auto& c : coins)
        if (auto* dot = c.dot.Get(); dot && dot->IsSelfShown() && (!c.coin || c.coin->IsPendingDestroy())) dot->Hide();
}

}  // namespace Ravelo::Controls
