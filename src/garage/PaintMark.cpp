/*
 * Shows the mark whose position equals the current colour id and hides the others, working the id
 * out anew at each refresh.
 */
#include "garage/PaintMark.h"

#include "garage/MenuUIEvents.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

void PaintMark::OnCreated() { MenuUIEvents::OnSwitchingCar.Subscribe<&PaintMark::CarSwitched>(this); }
void PaintMark::OnDestroyed() { MenuUIEvents::OnSwitchingCar.Unsubscribe<&PaintMark::CarSwitched>(this); }
void PaintMark::OnEnabled() { Refresh(); }

int PaintMark::CurrentColor() const {
    // Read from the store, not from the event, so the new car's id must be stored before
    // OnSwitchingCar is sent.
    const int car = State::Read(State::CarID);
    const int count = static_cast<int>(_palette.size());
    // A stored id never falls back to the body colour: with 8 palette colours, a stored 9 gives
    // -1.
    if (State::Exists(State::CarColor, car)) {
        const int id = State::Read(State::CarColor, car);
        return id >= 0 && id < count ? id : -1;
    }
    if (car < 0 || car >= static_cast<int>(_bodyColors.size())) return -1;
    const Engine::Color body = _bodyColors[static_cast<std::size_t>(car)];
    for (int i = 0; i < count; ++i) {
        const Engine::Color& c = _palette[static_cast<std::size_t>(i)];
        // An exact match that leaves out alpha; among duplicates the lowest id wins.
        if (c.r == body.r && c.g == body.g && c.b == body.b) return i;
    }
    return -1;
}

void PaintMark::Refresh() {
    const int current = CurrentColor();
    for (std::size_t i = 0; i < _marks.size(); ++i)
        if (_marks[i]) static_cast<int>(i) == current ? _marks[i]->Show() : _marks[i]->Hide();
}

}  // namespace Ravelo::Menu
