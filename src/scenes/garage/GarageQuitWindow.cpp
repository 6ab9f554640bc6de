// Exit's question: quit the game, or stay.
#include "flow/MainMenu.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

// Needs g.exitButton set by an earlier builder, since it is dereferenced here to add the listener
// that opens the window.
void BuildQuitWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    // Exit asks first.
    auto& quit = MakeWindow(s, Objects::QuitWindow, {440, 250, 400, 220}, "Quit the game?");
    ColoredButton(s, &quit, Objects::ConfirmQuit, {465, 275, 165, 64}, "Quit", Warning, CallOn<&MainMenu::Exit>(g.menu));
    CloseButton(s, &quit, Objects::CancelQuit, {650, 275, 165, 64}, "Cancel",
                CallOn<&Engine::SceneObject::Hide>(quit));
    // The window starts hidden; the exit button shows it and Cancel hides it again, so one window
    // serves every visit.
    quit.Hide();
    g.exitButton->Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Engine::SceneObject::Show>(quit));
}

}  // namespace Ravelo::Scenes
