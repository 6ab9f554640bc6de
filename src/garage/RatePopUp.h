#pragma once
// The rating popup of the garage: a tap on one of its stars lights the stars up to that rating
// and hands the rating on; closing the popup brings back the garage's main button.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "garage/Star.h"
#include "platform/engine/SceneObject.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class RatePopUp : public Engine::Component {
public:
    int lounch = 0;
    // The scene loader's garage-return counter; the popup does not act on it.
    std::string _firstLaunchPref{State::IsFirstLaunch.name};
    // Set by the scene.
    Engine::Ref<Engine::SceneObject> GarageMainButton;
    std::vector<Engine::Ref<Star>> _ratingStars;

    // A star's tap: stars of this rating and below show active, the others default, and the star
    // of this rating raises its number on the garage channel. Stars that are gone are passed over.
    void ChooseRating(int rating);

protected:
    void OnCreated() override;
    void OnDisabled() override;
};

}  // namespace Ravelo::Menu
