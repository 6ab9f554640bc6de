/*
 * Swaps one image between two sprite names and reports the star's number on the menu channel. The
 * image is looked up once at start; without one, both sprite calls do nothing.
 */
#include "garage/Star.h"

#include "garage/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Menu {

void Star::OnStarted() {
    _image = Owner().Get<Engine::UiImage>();
    SetDefaultState();
}

void Star::SetDefaultState() {
    if (_image) _image->sprite = _defaultStar;
}

void Star::SetActiveState() {
    if (_image) _image->sprite = _activeStar;
}

void Star::SendNumber() { MenuUIEvents::SendStarChanged(_starNumber); }

}  // namespace Ravelo::Menu
