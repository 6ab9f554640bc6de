#include "controls/CameraMove.h"

namespace Ravelo::Controls {

void CameraMove::OnStarted() {
    CameraNum = 0;
    SetInteractable(LeftArrow, false);
}

// The arrows keep the index inside the list: left is off at the first camera, right at the last.
void CameraMove::MoveLeft() {
    --CameraNum;
    SetInteractable(LeftArrow, CameraNum != 0);
    SetInteractable(RightArrow, true);
    ShowCurrent();
}

void CameraMove::MoveRight() {
    ++CameraNum;
    const bool last = CameraNum == static_cast<int>(Cameras.size()) - 1;
    SetInteractable(RightArrow, !last);
    SetInteractable(LeftArrow, true);
    ShowCurrent();
}

void CameraMove::SetInteractable(Engine::Ref<Engine::UiButton>& arrow, bool on) {
    if (arrow) arrow->interactable = on;
}

void CameraMove::ShowCurrent() {
    for (int i = 0; i < static_cast<int>(Cameras.size()); ++i)
        if (auto& c = Cameras[static_cast<std::size_t>(i)]) c->SetShown(i == CameraNum);
}

}  // namespace Ravelo::Controls
