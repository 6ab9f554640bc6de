/*
 * Scales the icon about its centre, working from the rect saved at start so that growth never
 * accumulates.
 */
#include "controls/IconPulse.h"

#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"

namespace Ravelo::Controls {

void IconPulse::OnStarted() {
    if (auto* r = Owner().Get<Engine::UiRect>()) _rest = r->rect;
}

void IconPulse::OnFrame() {
    auto* r = Owner().Get<Engine::UiRect>();
    auto* clips = Owner().Get<Engine::ClipPlayer>();
    if (!r || !clips) return;
    const float k = clips->IsPlaying() ? 1 + grow * std::sin(clips->Progress() * 3.14159265f) : 1;
    // With grow 0.5 and progress 0.5, a 40-wide icon becomes 60 wide and moves 10 left.
    r->rect = {_rest.x - _rest.w * (k - 1) / 2, _rest.y - _rest.h * (k - 1) / 2, _rest.w * k, _rest.h * k};
}

}  // namespace Ravelo::Controls
