/*
 * Keeps the latest star number sent on the garage channel, listening from start to destruction.
 */
#include "garage/RateButton.h"

#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void RateButton::OnStarted() { MenuUIEvents::OnStarChanged.Subscribe<&RateButton::SetStars>(this); }
void RateButton::OnDestroyed() { MenuUIEvents::OnStarChanged.Unsubscribe<&RateButton::SetStars>(this); }

}  // namespace Ravelo::Menu
