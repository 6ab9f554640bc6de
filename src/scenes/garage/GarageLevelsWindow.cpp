// The career's levels window, opened from the race-type window: one button per level in two
// rows of five. A level button asks the router for the career through the scene channel.
#include <memory>
#include <string>

#include "garage/LevelGUI.h"
#include "garage/LevelGUIData.h"
#include "garage/LevelsWindow.h"
#include "garage/MenuUIEvents.h"
#include "garage/TypeOfRaceWindow.h"
#include "platform/engine/UiRect.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

namespace {

constexpr int Levels = Menu::TypeOfRaceWindow::MaxLevels;
constexpr int LevelsPerRow = 5;
constexpr int StarsPerLevel = 3;

}  // namespace

void BuildLevelsWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::LevelsWindow, {170, 100, 940, 500}, "Career levels");
    auto& levels = window.Add<Menu::LevelsWindow>();
    auto looks = std::make_shared<Menu::LevelGUIData>(
        Menu::LevelGUIData{"rounded", "lock", "circle", "star", "star-empty"});
    for (int n = 1; n <= Levels; ++n) {
        const int column = (n - 1) % LevelsPerRow, row = (n - 1) / LevelsPerRow;
        const Engine::Rect r{215 + column * 175.f, 330 - row * 200.f, 150, 170};
        // A button of its own make: the number lies over the foreground.
        auto& button = s.CreateObject(Objects::LevelPrefix + std::to_string(n), &window);
        button.Add<Engine::UiRect>(r);
        auto& face = button.Add<Engine::UiImage>();
        face.color = ButtonFace;
        face.sprite = "rounded";
        button.Add<Engine::UiButton>();
        auto& gui = button.Add<Menu::LevelGUI>();
        gui.level = n;
        gui.state = Menu::LevelGUIState::InProgress;
        gui._levelGUIData = looks;
        gui._showNumber = true;  // a locked tile says which level it is
        gui._foreground = Image(s, &button, "Foreground", {r.x + 35, r.y + 60, 80, 90}, Accent);
        gui._levelText = Text(s, &button, "Number", {r.x, r.y + 75, r.w, 60}, "", 44, Dark);
        for (int i = 0; i < StarsPerLevel; ++i)
            gui._stars.push_back(Image(s, &button, "LevelStar", {r.x + 14 + i * 42.f, r.y + 12, 38, 38}, Gold));
        levels._levels.push_back(gui);
    }
    CloseButton(s, &window, Objects::LevelsClose, {960, 530, 120, 50}, "Close",
                Menu::MenuUIEvents::SendCancelLevelsWindowButtonClicked, 24);
}

}  // namespace Ravelo::Scenes
