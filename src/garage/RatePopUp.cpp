/*
 * Hides the rating popup at creation unless the launch count is 0, and passes a chosen rating to
 * its stars.
 */
#include "garage/RatePopUp.h"

namespace Ravelo::Menu {

void RatePopUp::OnCreated() {
    lounch = State::Read(State::LaunchCount);
    if (lounch != 0) Owner().Hide();
}

void RatePopUp::ChooseRating(int rating) {
    for (auto& star : _ratingStars)
        if (star) star->_starNumber <= rating ? star->SetActiveState() : star->SetDefaultState();
    // A second pass, so every star has its new look before the number goes out.
    for (auto& star : _ratingStars)
        if (star && star->_starNumber == rating) star->SendNumber();
}

void RatePopUp::OnDisabled() {
    if (GarageMainButton) GarageMainButton->Show();
}

}  // namespace Ravelo::Menu
