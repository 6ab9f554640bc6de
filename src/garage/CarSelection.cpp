/*
 * Builds the garage's cars hidden, then keeps one index that decides which car and which stats
 * panel are shown. Steps, unlocks and UpdateIndex all go through SetCarIndex, which wraps the
 * index, announces the car and whether it is owned, and redraws. The choice is stored by catalogue
 * index but ownership by save slot, so SlotOf stands between them. Until OnCreated has built the
 * cars, _maxCarIndex is -1 and SetCarIndex returns at once.
 */
#include "garage/CarSelection.h"

#include "garage/MenuUIEvents.h"
#include "platform/engine/Scene.h"
#include "platform/kit/VehicleSound.h"

namespace Ravelo::Menu {

void CarSelection::OnCreated() {
    State::Write(State::BoughtCar, SlotOf(0), 1);
    if (State::Exists(State::CarIndex)) {
        _carIndex = State::Read(State::CarIndex);
    } else {
        _carIndex = 0;
        State::Write(State::CarIndex, 0);
    }

    for (const CarData& data : _carsData) {
        Engine::SceneObject& car = GetScene().Instantiate(*data.Prefab, _carsTransform.Get());
        if (_carsTransform) car.GetTransform().SetPosition(_carsTransform->Position());
        car.Hide();
        if (auto* sound = car.GetInTree<Kit::VehicleSound>()) sound->SetEnabled(false);
        Cars.emplace_back(car.Get<CarLoad>());
    }
    _maxCarIndex = static_cast<int>(Cars.size()) - 1;
    if (_maxCarIndex < 0) return;

    // A stored index from a longer catalogue would show no car: wrap it as a step would.
    if (int wrapped = Wrap(_carIndex); wrapped != _carIndex) {
        _carIndex = wrapped;
        State::Write(State::CarIndex, _carIndex);
    }

    ShowCar(_carIndex, true);
    ShowStats(_carIndex, true);
    MenuUIEvents::SendOnSwitchingCar(_carsData[static_cast<std::size_t>(_carIndex)]);
    OnCarsLoaded.Send();
}

void CarSelection::SetCarIndex(int value, bool save) {
    if (_maxCarIndex < 0) return;
    // With five cars, 5 becomes 0 and -1 becomes 4. The index is set before the event because
    // CarSelectLink reads the slot back from this object, not from the event's data.
    _carIndex = Wrap(value);
    MenuUIEvents::SendOnSwitchingCar(_carsData[static_cast<std::size_t>(_carIndex)]);
    const bool owned = State::Read(State::BoughtCar, SlotOf(_carIndex)) == 1;
    MenuUIEvents::SendOnEndChoosingSpecialCar();
    if (owned) MenuUIEvents::SendOnEndChoosingCar();
    else MenuUIEvents::SendOnChoosingCar();
    if (save) State::Write(State::CarIndex, _carIndex);

    for (int i = 0; i <= _maxCarIndex; ++i) {
        ShowCar(i, false);
        ShowStats(i, false);
    }
    ShowStats(_carIndex, true);
    ShowCar(_carIndex, true);
}

void CarSelection::UnlockOfferCar() {
    // Stored before the switch, so that SetCarIndex reads the car as owned and sends the end of
    // choosing.
    State::Write(State::BoughtCar, SlotOf(OfferCarIndex()), 1);
    SetCarIndex(OfferCarIndex(), true);
}

void CarSelection::UnlockSpecialCar() {
    State::Write(State::BoughtCar, SlotOf(SpecialCarIndex()), 1);
    SetCarIndex(SpecialCarIndex(), true);
}

void CarSelection::UpdateIndex() { SetCarIndex(State::Read(State::CarIndex), true); }

void CarSelection::ShowCar(int i, bool shown) {
    if (auto& car = Cars[static_cast<std::size_t>(i)]) car->Owner().SetShown(shown);
}

void CarSelection::ShowStats(int i, bool shown) {
    auto at = static_cast<std::size_t>(i);
    // A car without a panel, by a short list or an empty entry, is shown without stats.
    if (at < _carsStats.size() && _carsStats[at]) _carsStats[at]->SetShown(shown);
}

}  // namespace Ravelo::Menu
