#pragma once
// The rate button: keeps the rating of the last star tapped.
#include <string>

#include "platform/engine/Component.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class RateButton : public Engine::Component {
public:
    std::string _firstLaunchPref{State::IsFirstLaunch.name};

    int Stars() const { return _stars; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void SetStars(int stars) { _stars = stars; }

    int _stars = 0;
};

}  // namespace Ravelo::Menu
