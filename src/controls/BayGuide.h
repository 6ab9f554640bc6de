#pragma once
// The arrow at the screen's edge that points to the bay while the bay is off the screen of the
// camera that draws (the shown camera of highest depth). It reads the level's bay pose each
// frame; a bay behind the camera counts as off the screen, and the arrow then points the way
// the bay lies behind.
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Controls {

class BayGuide : public Engine::Component {
public:
    // Set by the scene: the arrow's object, with a UiRect and a UiImage; and the dark rim's, each
    // the same, drawn under the arrow and put round it as the arrow moves and turns.
    Engine::Ref<Engine::SceneObject> _arrow;
    std::vector<Engine::Ref<Engine::SceneObject>> _rim;
    float _rimWidth = 4;      // canvas units the rim shows round the arrow
    float _arrowSize = 72;    // canvas units
    // Canvas units kept clear at each edge: the HUD's row and the first level's hint at the top,
    // the garage button at the bottom.
    float _margin = 16, _clearTop = 140, _clearBottom = 90;
    float _aboveBay = 1.0f;   // metres: the point aimed at, over the bay's centre

    bool BayOnScreen() const { return _onScreen; }
    // On the screen from its centre towards the bay (x right, y up), unit length.
    Engine::Vec2 Direction() const { return _direction; }

    // Where a world point falls for a camera: x, y in -1..1 across the screen when on it; the
    // bool says whether it lies in front of the camera.
    static bool Project(const Engine::Camera& camera, float aspect, Engine::Vec3 point, Engine::Vec2& out);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Camera* DrawingCamera() const;
    void Hide();

    bool _onScreen = true;
    Engine::Vec2 _direction{0, 1};
};

}  // namespace Ravelo::Controls
