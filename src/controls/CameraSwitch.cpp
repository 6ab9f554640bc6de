/*
 * Steps either the shared cycler, copying its counter, or the component's own counter, where every
 * slot is hidden before one is shown.
 */
#include "controls/CameraSwitch.h"

#include "platform/engine/Scene.h"

namespace Ravelo::Controls {

void CameraSwitch::OnStarted() {
    mainCamera = GetScene().FindByName(MainCameraName);
    // An empty list gets one slot first, so that writing slot 0 stays in range.
    if (cameras.empty()) cameras.resize(1);
    cameras[0] = mainCamera;
}

void CameraSwitch::NextCamera() {
    if (auto* shared = cycler.Get()) {
        shared->Next();
        currentCamera = shared->current;
        return;
    }
    if (cameras.empty()) return;
    currentCamera = currentCamera < static_cast<int>(cameras.size()) - 1 ? currentCamera + 1 : 0;
    SelectCamera(currentCamera);
}

void CameraSwitch::SelectCamera(int id) {
    for (auto& cam : cameras)
        if (auto* c = cam.Get()) c->Hide();
    if (auto* c = cameras[static_cast<std::size_t>(id)].Get()) c->Show();
}

}  // namespace Ravelo::Controls
