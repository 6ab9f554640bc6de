// The rating popup, opened from the top bar's rate button, which hides while the popup is open.
// A tap on a star lights the stars up to it and hands its rating to the rate button. The popup's
// object is shown while the scene starts, so the popup reads the store then (and hides itself
// when the game has launched before); the window then closes until the rate button opens it.
#include <string>
#include <vector>

#include "garage/LinkButton.h"
#include "garage/RateButton.h"
#include "garage/RatePopUp.h"
#include "garage/Star.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;
using Engine::SceneObject;

namespace {

constexpr int RatingStars = 5;

// Closes the window when the scene starts, after the window's own components have been created
// (it sits on an object made after the window).
class CloseAtStart : public Engine::Component {
public:
    Engine::Ref<SceneObject> window;

protected:
    void OnCreated() override {
        if (window) window->Hide();
    }
};

}  // namespace

void BuildRatingWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    SceneObject& rateUs = *g.rateUsButton;
    auto& window = MakeWindow(s, Objects::RatePopUp, {390, 200, 500, 320}, "Enjoying the garage?");
    auto& popup = window.Add<Menu::RatePopUp>();
    popup.GarageMainButton = rateUs;
    for (int n = 1; n <= RatingStars; ++n) {
        auto& button = MakeButton(s, &window, Objects::StarPrefix + std::to_string(n),
                                  {445 + (n - 1) * 80.f, 340, 70, 70}, "", CallOn<&Menu::RatePopUp::ChooseRating>(popup, n));
        button.Owner().Get<Engine::UiImage>()->color = Gold;
        auto& star = button.Owner().Add<Menu::Star>();
        star._defaultStar = "star-empty";
        star._activeStar = "star";
        star._starNumber = n;
        popup._ratingStars.emplace_back(star);
    }
    auto& rate = ColoredButton(s, &window, Objects::RateButton, {420, 230, 210, 70}, "Rate", Go);
    rate.Add<Menu::RateButton>();
    auto& store = rate.Add<Menu::LinkButton>();
    rate.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::LinkButton::OpenRatePage>(store));
    auto hide = CallOn<&SceneObject::Hide>(window);
    rate.Get<Engine::UiButton>()->onClick.AddListener(hide);
    CloseButton(s, &window, Objects::RateLater, {650, 230, 210, 70}, "Later", hide);
    s.CreateObject("RatePopUpCloser").Add<CloseAtStart>().window = window;

    rateUs.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&SceneObject::Hide>(rateUs));
    rateUs.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&SceneObject::Show>(window));
}

}  // namespace Ravelo::Scenes
