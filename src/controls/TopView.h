#pragma once
// The top camera: straight down over the level, turned so that the car's heading at the start
// points up the screen. Its height is chosen once per level, for the car at the level's spawn
// point (in free drive, where the view first sees it): low enough that the car and the bay both lie inside the part of the screen the
// HUD leaves free, with a margin; from then on it keeps that height (so distances on the screen
// can be learnt), the player's zoom apart (the mouse wheel, + and -), and only pans to keep what
// it frames in view. In free drive, with no bay, it frames the car alone, and a car driven far
// from its bay stays in the picture while the bay leaves it. Something between it and the car
// (a deck, a roof) brings it down below.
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
    // The player's zoom: each wheel notch or press of + or - changes the height by this share.
    float _zoomStep = 0.12f;
    // The sphere kept clear between the car and the eye, and the least height over the car.
    static constexpr float ClearRadius = 0.5f, LeastHeight = 2;

    // The largest canvas rectangle that none of the HUD's rectangles overlaps. Windows that
    // cover a quarter of the canvas or more are not the HUD and count for nothing.
    static Engine::Rect FreeArea(std::span<const Engine::Rect> hudRects);
    // The eye over the points that shows them all inside `area` (canvas units) of a picture
    // `aspect` wide per unit of height, looking straight down with `heading` (degrees) up the
    // screen, as low as it can be but no lower than minHeight nor higher than maxHeight. When
    // they do not all fit from maxHeight, the first `keep` points stay inside.
    static Engine::Vec3 Framing(std::span<const Engine::Vec3> points, std::size_t keep, float heading,
                                float fieldOfView, float aspect, Engine::Rect area, float minHeight, float maxHeight);
    // The eye at a given height over the points that keeps them inside `area` as well as that
    // height allows (the first `keep` first, when not all fit).
    static Engine::Vec3 FramingAt(std::span<const Engine::Vec3> points, std::size_t keep, float heading,
                                  float fieldOfView, float aspect, Engine::Rect area, float height);

    // The level's height (metres over the ground) before the player's zoom, once chosen, and
    // with it; 0 before the car is found.
    float LevelHeight() const { return _levelHeight; }
    float Height() const { return _levelHeight * _zoom; }
    // Zooms by notches: positive comes closer.
    void Zoom(float notches);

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
    void ZoomKeys();
    // The car's corners were it at a pose, then the shown level's bay's.
    std::vector<Engine::Vec3> FramedPoints(Engine::Vec3 carAt, Engine::Quat carTurn) const;

    Engine::Ref<Kit::VehicleController> _car;
    Engine::Ref<Engine::Camera> _camera;
    // The free area is searched again only when the shown HUD changes.
    mutable std::vector<Engine::Rect> _lastRects;
    mutable Engine::Rect _lastArea{0, 0, Engine::CanvasWidth, Engine::CanvasHeight};
    Engine::Ref<Engine::SceneObject> _hiddenMarker;
    bool _headingSet = false;
    float _heading = 0;
    float _levelHeight = 0;
    Engine::Ref<Kit::ParkingLevel> _heightLevel;  // the level the height was chosen for
    float _zoom = 1;
};

}  // namespace Ravelo::Controls
