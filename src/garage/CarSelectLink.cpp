#include "garage/CarSelectLink.h"

#include "garage/MenuUIEvents.h"
#include "platform/kit/CarSelect.h"

namespace Ravelo::Menu {

void CarSelectLink::OnCreated() { MenuUIEvents::OnSwitchingCar.Subscribe<&CarSelectLink::CarSwitched>(this); }
void CarSelectLink::OnDestroyed() { MenuUIEvents::OnSwitchingCar.Unsubscribe<&CarSelectLink::CarSwitched>(this); }

// The stand may have announced its first car before this link subscribed.
// The kit's car id is the car's save slot: its paint is kept under "CarColor" + slot.
void CarSelectLink::OnStarted() {
    if (_carSelection) Kit::CarSelect::Step(_carSelection->GetCarSlot());
}

void CarSelectLink::CarSwitched(const CarData&) {
    if (_carSelection) Kit::CarSelect::Step(_carSelection->GetCarSlot());
}

}  // namespace Ravelo::Menu
