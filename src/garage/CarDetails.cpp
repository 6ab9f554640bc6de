/*
 * Writes the shown car's name and its CarTrial figures into the panel's texts. Enabling the panel
 * refreshes them; after that each frame only compares the selection's index with the last one
 * handled and refreshes when it differs.
 */
#include "garage/CarDetails.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/SceneObject.h"

namespace Ravelo::Menu {

namespace {

std::string Fixed(float value, int decimals, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, static_cast<double>(value), unit);
    return text;
}

}  // namespace

std::string CarDetails::ZeroTo50Text(const CarFigures& f) {
    // A time of 0 or less is shown as a dash instead of a figure.
    return f.zeroTo50 > 0 ? Fixed(f.zeroTo50, 1, "s") : "\u2013";
}

// Metres per second to km/h: 27.8 gives 100.08 and reads "100 km/h".
std::string CarDetails::TopSpeedText(const CarFigures& f) { return Fixed(std::round(f.topSpeed * 3.6f), 0, "km/h"); }

std::string CarDetails::CircleText(const CarFigures& f) { return Fixed(f.turningCircle, 1, "m"); }

void CarDetails::Toggle() { Owner().SetShown(!Owner().IsSelfShown()); }

void CarDetails::OnEnabled() { Refresh(); }

void CarDetails::OnFrame() {
    if (const auto* selection = _carSelection.Get(); selection && selection->GetCarIndex() != _shownFor) Refresh();
}

void CarDetails::Refresh() {
    const auto* selection = _carSelection.Get();
    if (!selection) return;
    // Noted before the range check, so an index without a car is not tried again every frame; the
    // texts then keep the previous car.
    _shownFor = selection->GetCarIndex();
    if (_shownFor < 0 || static_cast<std::size_t>(_shownFor) >= _cars.size()) return;
    const Car& car = _cars[static_cast<std::size_t>(_shownFor)];
    const CarFigures& f = CarTrial::Of(car.id, car.settings, car.boxes);
    if (auto* t = _nameText.Get()) t->text = car.name;
    if (auto* t = _zeroTo50Text.Get()) t->text = ZeroTo50Text(f);
    if (auto* t = _topSpeedText.Get()) t->text = TopSpeedText(f);
    if (auto* t = _circleText.Get()) t->text = CircleText(f);
}

}  // namespace Ravelo::Menu
