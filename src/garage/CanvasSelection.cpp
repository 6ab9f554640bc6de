/*
 * Two events of the garage UI channel open the pop-up and a third closes it; it starts closed.
 */
#include "garage/CanvasSelection.h"

#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void CanvasSelection::OnCreated() {
    MenuUIEvents::OnShowCanvasSelection.Subscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCanvasSelectionButtonClicked.Subscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCancelCanvasSelectionButtonClicked.Subscribe<&CanvasSelection::DisablePopUp>(this);
    DisablePopUp();
}

// Unsubscribing waits for destruction, so closing the pop-up does not drop the handlers that open
// it again.
void CanvasSelection::OnDestroyed() {
    MenuUIEvents::OnShowCanvasSelection.Unsubscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCanvasSelectionButtonClicked.Unsubscribe<&CanvasSelection::EnablePopUp>(this);
    MenuUIEvents::OnCancelCanvasSelectionButtonClicked.Unsubscribe<&CanvasSelection::DisablePopUp>(this);
}

}  // namespace Ravelo::Menu
