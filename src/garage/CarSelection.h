#pragma once
// The garage's car stand: builds one car per catalogue entry, shows one at a time, steps through
// them with wrap-around and announces every change on the garage UI channel.
#include <string_view>
#include <vector>

#include "garage/CarData.h"
#include "garage/CarLoad.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class CarSelection : public Engine::Component {
public:
    using CarsLoaded = Engine::Delegate<void()>;

    // Set by the scene.
    Engine::Ref<Engine::Transform> _carsTransform;
    std::vector<CarData> _carsData;
    std::vector<Engine::Ref<Engine::SceneObject>> _carsStats;
    // The offer car's and the special car's indexes; -1: the second-to-last and the last car.
    int _offerCarIndex = -1;
    int _specialCarIndex = -1;

    // The created cars, index-aligned with _carsData.
    std::vector<Engine::Ref<CarLoad>> Cars;

    static constexpr std::string_view CarIndexKey = State::CarIndex.name;
    static constexpr std::string_view BoughtKey = State::BoughtCar.prefix;

    // Raised once, when the cars are built.
    Engine::Event<> OnCarsLoaded;

    void SelectLeft() { SetCarIndex(_carIndex - 1, true); }
    void SelectRight() { SetCarIndex(_carIndex + 1, true); }
    void SetCarIndex(int value, bool save);
    void UnlockOfferCar();
    void UnlockSpecialCar();
    void UpdateIndex();
    int GetCarIndex() const { return _carIndex; }
    // The save slot of car index (its ownership and paint keys); the index itself for a car the
    // scene gave no entry.
    int SlotOf(int index) const {
        auto at = static_cast<std::size_t>(index);
        return at < _carsData.size() && _carsData[at].Slot >= 0 ? _carsData[at].Slot : index;
    }
    int GetCarSlot() const { return SlotOf(_carIndex); }
    // The entry of the shown car; null when the scene gave no entry at that index.
    const CarData* ShownCarData() const {
        auto at = static_cast<std::size_t>(_carIndex);
        return at < _carsData.size() ? &_carsData[at] : nullptr;
    }
    int MaxCarIndex() const { return _maxCarIndex; }
    int OfferCarIndex() const { return _offerCarIndex >= 0 ? _offerCarIndex : _maxCarIndex - 1; }
    int SpecialCarIndex() const { return _specialCarIndex >= 0 ? _specialCarIndex : _maxCarIndex; }

protected:
    void OnCreated() override;

private:
    // Above the range jumps to the first car, below it to the last: not a modulo.
    int Wrap(int value) const { return value > _maxCarIndex ? 0 : value < 0 ? _maxCarIndex : value; }
    void ShowCar(int i, bool shown);
    void ShowStats(int i, bool shown);

    int _carIndex = 0;
    int _maxCarIndex = -1;
};

}  // namespace Ravelo::Menu
