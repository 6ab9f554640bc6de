/*
 * Alpha searches the animators for a closing or opening clip and otherwise answers from the held
 * state that earlier calls left, so it has to run on every drawn frame. Draw does that and fills
 * the canvas with the result.
 */
#include "view/TransitionCover.h"

#include "platform/engine/Animation.h"
#include "view/SceneParts.h"

namespace View {

float TransitionCover::Alpha(Engine::Scene& scene, int generation, double realNow) {
    for (auto* a : PartsOf(scene).animators) {
        if (!a->Current()) continue;
        const std::string& clip = a->CurrentName();
        if (clip == ClosingClip) {
            if (a->IsPlaying()) return a->Progress();
            _held = true;
            _heldGeneration = generation;
            _newSceneSince = -1;
            return 1;
        }
        if (clip == OpeningClip && a->IsPlaying()) {
            _held = false;
            return 1 - a->Progress();
        }
    }
    if (!_held) return 0;
    if (generation != _heldGeneration) {
        // The wait counts from the first call that sees the new generation, so time spent before
        // the new scene appears does not use it up.
        if (_newSceneSince < 0) _newSceneSince = realNow;
        if (realNow - _newSceneSince > MaxHoldSeconds) _held = false;
    }
    return _held ? 1.f : 0.f;
}

void TransitionCover::Draw(Engine::Scene& scene, int generation, double realNow, UiPainter& painter) {
    float a = Alpha(scene, generation, realNow);
    if (a <= 0) return;
    Engine::Color c = Shade;
    c.a = a;
    painter.FillRect({0, 0, Engine::CanvasWidth, Engine::CanvasHeight}, c);
}

}  // namespace View
