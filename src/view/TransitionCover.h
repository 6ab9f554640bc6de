#pragma once
// The dark cover of a scene change, read from the transition's clips: it darkens with the
// closing clip, stays dark across the change, and clears with the opening clip of the next scene.
#include "platform/engine/Scene.h"
#include "view/UiPainter.h"

namespace View {

class TransitionCover {
public:
    static constexpr const char* ClosingClip = "SceneClosing";
    static constexpr const char* OpeningClip = "SceneOpening";
    // A scene that never plays its opening is uncovered after this long (real seconds).
    static constexpr double MaxHoldSeconds = 1.5;
    static constexpr Engine::Color Shade{0.02f, 0.02f, 0.03f, 1};

    // The cover's alpha for this frame: the scene's generation tells a new scene apart.
    float Alpha(Engine::Scene& scene, int generation, double realNow);
    void Draw(Engine::Scene& scene, int generation, double realNow, UiPainter& painter);

private:
    bool _held = false;  // a closing ended: dark until an opening plays
    int _heldGeneration = 0;
    double _newSceneSince = -1;
};

}  // namespace View
