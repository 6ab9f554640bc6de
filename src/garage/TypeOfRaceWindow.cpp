#include "garage/TypeOfRaceWindow.h"

#include "garage/Format.h"
#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void TypeOfRaceWindow::OnCreated() {
    MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe<&TypeOfRaceWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe<&TypeOfRaceWindow::DisablePopUp>(this);
}

void TypeOfRaceWindow::OnDestroyed() {
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe<&TypeOfRaceWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe<&TypeOfRaceWindow::DisablePopUp>(this);
}

void TypeOfRaceWindow::OnEnabled() {
    GetLevelsProgress();
    SetCareerProgress();
}

void TypeOfRaceWindow::OnStarted() {
    GetLevelsProgress();
    SetCareerProgress();
    DisablePopUp();
}

// Hiding from inside a cancel raise raises it again; the engine ignores hiding a hidden object,
// so the nested raise ends there.
void TypeOfRaceWindow::OnDisabled() { MenuUIEvents::SendCancelTypeOfRaceButtonClicked(); }

void TypeOfRaceWindow::ShowLevelsWindow() {
    MenuUIEvents::SendLevelsWindowButtonClicked();
    MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

int TypeOfRaceWindow::GetLevelsProgress() {
    // The count is at most every level plus one; any other stored figure reads as the default.
    int stored = State::Read(State::LevelsInProgress);
    if (stored < 1 || stored > _levelCount + 1) stored = State::LevelsInProgress.fallback;
    const int done = stored - 1;
    if (_levelsProgress) _levelsProgress->text = FormatTemplate(ParkingTemplate, {done, _levelCount});
    return done;
}

void TypeOfRaceWindow::SetCareerProgress() {
    int found = 0;
    while (State::Exists(State::Completed, found)) ++found;
    State::Write(State::LevelsInProgress, found + 1);
}

}  // namespace Ravelo::Menu
