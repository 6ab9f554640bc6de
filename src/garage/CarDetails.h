#pragma once
// The garage's details of the car on the stand: its figures as its physics gives them (0-50 km/h,
// top speed, turning circle), beside the stats panel's bars. The panel opens and closes with its
// button and follows the car while open; a car is measured the first time its details are asked
// for, once per process (CarTrial).
#include <string>
#include <vector>

#include "bodies/BodyMesh.h"
#include "garage/CarSelection.h"
#include "garage/CarTrial.h"
#include "platform/engine/Component.h"
#include "platform/engine/UiText.h"
#include "platform/kit/CarSettings.h"

namespace Ravelo::Menu {

class CarDetails : public Engine::Component {
public:
    // What a trial needs of each car, by catalogue index.
    struct Car {
        std::string id;
        std::string name;
        Kit::CarSettings settings;
        std::vector<Bodies::BodyBox> boxes;
    };

    // Set by the scene. The component sits on the panel it fills.
    Engine::Ref<CarSelection> _carSelection;
    std::vector<Car> _cars;
    Engine::Ref<Engine::UiText> _nameText, _zeroTo50Text, _topSpeedText, _circleText;

    // Shows the panel, or hides it when it is shown.
    void Toggle();

    // The figures' texts: "4.4 s", "144 km/h", "10.5 m"; a car that never reached 50 km/h in its
    // trial shows a dash.
    static std::string ZeroTo50Text(const CarFigures& f);
    static std::string TopSpeedText(const CarFigures& f);
    static std::string CircleText(const CarFigures& f);

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Refresh();
    int _shownFor = -1;
};

}  // namespace Ravelo::Menu
