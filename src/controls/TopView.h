#pragma once
// The top camera: straight down over the level, turned so that the car's heading at the start
// points up the screen, high enough that the car and the bay both lie inside the part of the
// screen the HUD leaves free, with a margin. It eases towards that framing as the car moves and
// is in place at once when it is shown. In free drive, with no bay, it frames the car alone, and
// a car driven far from its bay stays in the picture while the bay leaves it.
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class TopView : public Engine::Component {
public:
    // Set by the scene: the HUD's panels and buttons (with what lies under them); the shown ones
    // keep their rows of the screen clear of what is framed.
    std::vector<Engine::Ref<Engine::SceneObject>> hud;
    // Set by the scene: the name of the marker over the bay (a child of the bay). From above the
    // bay is always in view, and the marker's tall beam would stand across the picture and over
    // the bay's number: it is hidden while the top view shows.
    std::string bayMarker;
    // Tunable in the scene.
    float _margin = 20;       // canvas units between the free area's edges and what is framed
    float _border = 1.5f;     // metres around the car and the bay
    float _follow = 2.5f;     // per second: how fast the camera eases towards the framing
    float _minHeight = 18;    // metres over the ground
    float _maxHeight = 80;    // higher, the fog greys the picture out

    // The largest canvas rectangle that none of the HUD's rectangles overlaps. Windows that
    // cover a quarter of the canvas or more are not the HUD and count for nothing.
    static Engine::Rect FreeArea(std::span<const Engine::Rect> hudRects);
    // The eye over the points that shows them all inside `area` (canvas units) of a picture
    // `aspect` wide per unit of height, looking straight down with `heading` (degrees) up the
    // screen, as low as it can be but no lower than minHeight nor higher than maxHeight. When
    // they do not all fit from maxHeight, the first `keep` points stay inside.
    static Engine::Vec3 Framing(std::span<const Engine::Vec3> points, std::size_t keep, float heading,
                                float fieldOfView, float aspect, Engine::Rect area, float minHeight, float maxHeight);

    // The free area of the HUD as it is shown now.
    Engine::Rect CurrentFreeArea() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    bool FindCar();
    // The shown level with a bay, if any.
    Kit::ParkingLevel* ShownLevel() const;
    void ShowMarker(bool shown);
    void Aim(bool atOnce);

    Engine::Ref<Kit::VehicleController> _car;
    Engine::Ref<Engine::Camera> _camera;
    // The free area is searched again only when the shown HUD changes.
    mutable std::vector<Engine::Rect> _lastRects;
    mutable Engine::Rect _lastArea{0, 0, Engine::CanvasWidth, Engine::CanvasHeight};
    Engine::Ref<Engine::SceneObject> _hiddenMarker;
    bool _headingSet = false;
    float _heading = 0;
};

}  // namespace Ravelo::Controls
