#include "garage/RatePopUp.h"

namespace Ravelo::Menu {

void RatePopUp::OnCreated() {
    lounch = State::Read(State::LaunchCount);
    if (lounch != 0) Owner().Hide();
}

void RatePopUp::OnDisabled() {
    if (GarageMainButton) GarageMainButton->Show();
}

}  // namespace Ravelo::Menu
