#pragma once
// The showroom's presentation of the car on the stand: the cameras stand back as far as the
// car's length asks, so a long pickup and a short hatchback fill the picture alike, and a car
// newly chosen rolls onto the stand from behind (its wheels turning as it comes), which any key,
// click or touch cuts short. While the player turns the view round the car, its front wheels
// steer a little that way, and settle back once the view stands.
#include <vector>

#include "controls/CameraDrag.h"
#include "controls/MenuCameraMovement.h"
#include "garage/CarSelection.h"
#include "platform/engine/Component.h"
#include "platform/rig/FreeLookRig.h"

namespace Ravelo::Scenes {

class ShowroomPresenter final : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Menu::CarSelection> selection;
    Engine::Ref<Rig::FreeLookRig> orbit;
    Engine::Ref<Controls::CameraDrag> side;
    Engine::Ref<Controls::MenuCameraMovement> detail;
    std::vector<float> lengths;  // metres, by car index
    float referenceLength = 4.4f;  // the car the cameras' distances were set for, metres

    static constexpr float RollSeconds = 0.6f;
    static constexpr float RollDistance = 6;  // metres behind the stand a new car starts from

    // The cameras' distance for a car of this length, as a share of the reference car's: longer
    // cars stand the cameras back, within bounds that keep the room in the picture.
    static float Framing(float length, float reference);
    // Where a rolling car stands, metres behind the stand, `t` seconds into its roll: it slows as
    // it arrives.
    static float RollOffset(float t);

    // The front wheels' angle (degrees) for a view turning round the car at `rate` degrees a
    // second: all of ShowSteer from SteerViewRate on.
    static float SteerFor(float rate);
    static constexpr float ShowSteer = 22;       // degrees
    static constexpr float SteerViewRate = 120;  // degrees a second of the view's heading
    static constexpr float WheelTurnRate = 80;   // degrees a second the wheels turn towards it

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void SteerWithTheView(Menu::CarLoad& car, float dt);
    float _orbitRadius = 0, _sideRadius = 0, _detailDistance = 0;  // as the scene set them
    float _framing = 1;
    int _shown = -1;
    float _rollTime = RollSeconds;
    // The view's heading round the stand at the last frame (degrees) and which view it was.
    float _viewHeading = 0;
    const Engine::Transform* _view = nullptr;
    float _steer = 0;  // degrees the front wheels stand turned
};

}  // namespace Ravelo::Scenes
