#include "garage/CarSelectLink.h"

#include "garage/MenuUIEvents.h"
#include "platform/kit/CarSelect.h"

namespace Ravelo::Menu {

void CarSelectLink::OnCreated() { MenuUIEvents::OnSwitchingCar.Subscribe<&CarSelectLink::CarSwitched>(this); }
void CarSelectLink::OnDestroyed() { MenuUIEvents::OnSwitchingCar.Unsubscribe<&CarSelectLink::CarSwitched>(this); }

// The stand may have announced its first car before this link subscribed.
void CarSelectLink::OnStarted() {
    if (_carSelection) Kit::CarSelect::Step(_carSelection->GetCarIndex());
}

void CarSelectLink::CarSwitched(const CarData&) {
    if (_carSelection) Kit::CarSelect::Step(_carSelection->GetCarIndex());
}

}  // namespace Ravelo::Menu
