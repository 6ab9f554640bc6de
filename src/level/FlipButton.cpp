/*
 * Looks up the car flip each frame until it is found, times how long a flip has been possible, and
 * drives the button's visibility from that timer.
 */
#include "level/FlipButton.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Ravelo::Game {

void FlipButton::OnStarted() {
    if (auto* b = _button.Get()) b->Hide();
}

void FlipButton::Flip() {
    if (auto* flip = _carFlip.Get()) flip->Flip();
}

void FlipButton::OnFrame() {
    if (!_carFlip) _carFlip = GetScene().FindFirst<CarFlip>();
    auto* flip = _carFlip.Get();
    auto* button = _button.Get();
    if (!flip || !button) return;
    // A single frame without a possible flip restarts the count: with the default 0.5, lying for
    // 0.3 s, coming upright and lying for another 0.3 s shows nothing.
    _lying = flip->CanFlip() ? _lying + Engine::Time::Delta() : 0;
    const bool show = _lying >= _showAfter;
    if (button->IsSelfShown() != show) button->SetShown(show);
}

}  // namespace Ravelo::Game
