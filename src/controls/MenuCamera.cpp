#include "controls/MenuCamera.h"

#include "platform/engine/Scene.h"

void MenuCamera::OnStarted() {
    if (GetScene().Name().find("Garage") != std::string::npos) Owner().Hide();
}
