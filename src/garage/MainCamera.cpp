/*
 * Hides its own object on request; the subscription lasts from creation to destruction, and
 * nothing here shows the object again.
 */
#include "garage/MainCamera.h"

#include "garage/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Menu {

void MainCamera::OnCreated() { MenuUIEvents::OnHideMainCamera.Subscribe<&MainCamera::Enable>(this); }
void MainCamera::OnDestroyed() { MenuUIEvents::OnHideMainCamera.Unsubscribe<&MainCamera::Enable>(this); }

void MainCamera::Enable() { Owner().Hide(); }

}  // namespace Ravelo::Menu
