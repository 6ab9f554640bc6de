// The career's levels window, opened from the race-type window: one button per level, in pages of
// two rows of five, with page buttons when the career is longer than a page. A level button asks
// the router for the career through the scene channel; a level with a best run offers to watch it.
#include <memory>
#include <string>

#include "garage/LevelGUI.h"
#include "garage/LevelGUIData.h"
#include "garage/LevelsPages.h"
#include "garage/LevelsWindow.h"
#include "garage/MenuUIEvents.h"
#include "garage/WatchBestButton.h"
#include "content/Content.h"
#include "platform/engine/UiRect.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

namespace {

constexpr int LevelsPerRow = 5;
constexpr int RowsPerPage = 2;
constexpr int LevelsPerPage = LevelsPerRow * RowsPerPage;
constexpr int StarsPerLevel = 3;

}  // namespace

void BuildLevelsWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::LevelsWindow, {170, 100, 940, 500}, "Career levels");
    auto& levels = window.Add<Menu::LevelsWindow>();
    auto looks = std::make_shared<Menu::LevelGUIData>(
        Menu::LevelGUIData{"rounded", "lock", "circle", "star", "star-empty"});
    const int count = g.content.LevelCount();
    std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> pages;
    for (int n = 1; n <= count; ++n) {
        const int onPage = (n - 1) % LevelsPerPage;
        const int column = onPage % LevelsPerRow, row = onPage / LevelsPerRow;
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
        gui._foreground = Image(s, &button, "Foreground", {r.x + 40, r.y + 82, 70, 78}, Accent);
        gui._levelText = Text(s, &button, "Number", {r.x, r.y + 91, r.w, 60}, "", 44, Dark);
        // The best time left, between the number and the stars.
        gui._bestTimeText = Text(s, &button, "BestTime", {r.x, r.y + 52, r.w, 28}, "", 22);
        for (int i = 0; i < StarsPerLevel; ++i)
            gui._stars.push_back(Image(s, &button, "LevelStar", {r.x + 14 + i * 42.f, r.y + 12, 38, 38}, Gold));
        // "Watch best" just under the tile, in the gap between the rows, for a level the player
        // has a best run of.
        const std::string watchName = Objects::WatchBestPrefix + std::to_string(n);
        auto& watch = ColoredButton(s, &button, watchName.c_str(), {r.x + 8, r.y - 28, r.w - 16, 26},
                                    "\u25b6 Watch best", Go, {}, 17);
        watch.Add<Menu::WatchBestButton>().level = n;
        levels._levels.push_back(gui);
        if (onPage == 0) pages.emplace_back();
        pages.back().push_back(button);
    }
    if (pages.size() > 1) {
        auto& paging = window.Add<Menu::LevelsPages>();
        paging._pages = std::move(pages);
        paging._previous = ColoredButton(s, &window, Objects::LevelsPrevious, {200, 530, 70, 50}, "<", Quiet,
                                         CallOn<&Menu::LevelsPages::PreviousPage>(paging), 28);
        paging._pageText = Text(s, &window, Objects::LevelsPage, {280, 530, 120, 50}, "", 26, Engine::White);
        paging._next = ColoredButton(s, &window, Objects::LevelsNext, {410, 530, 70, 50}, ">", Quiet,
                                     CallOn<&Menu::LevelsPages::NextPage>(paging), 28);
    }
    CloseButton(s, &window, Objects::LevelsClose, {960, 530, 120, 50}, "Close",
                Menu::MenuUIEvents::SendCancelLevelsWindowButtonClicked, 24);
}

}  // namespace Ravelo::Scenes
