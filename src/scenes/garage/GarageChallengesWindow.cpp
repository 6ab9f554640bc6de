// The Challenges window, opened from the race-type window: the daily level, the list of packs
// and the chosen pack's levels in pages of two rows of five tiles, in the levels window's look.
// The packs and today's level are read as the garage is built (a daily level takes well under a
// millisecond to draw, bench/packs_bench.cpp).
#include <memory>
#include <string>

#include "content/Content.h"
#include "garage/ChallengesWindow.h"
#include "packs/PackList.h"
#include "platform/engine/UiRect.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"
#include "scenes/play/GameScenes.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

namespace {

constexpr int TilesPerRow = 5;
constexpr int TileRows = 2;
constexpr int PackRows = 5;
constexpr int StarsPerLevel = 3;

}  // namespace

Menu::ChallengesWindow& BuildChallengesWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::ChallengesWindow, {90, 40, 1100, 620}, "Challenges");
    auto& w = window.Add<Menu::ChallengesWindow>();
    w._today = Packs::LocalToday();
    w._daily = Packs::DailyPack(w._today, g.content);
    w._packs = Packs::ListPacks(g.content);
    w._looks = std::make_shared<Menu::LevelGUIData>(Menu::LevelGUIData{"rounded", "lock", "circle", "star", "star-empty"});
    w._rowFace = ButtonFace;

    // The daily level across the top.
    Image(s, &window, "DailyBand", {120, 518, 1040, 70}, BarBack, "rounded");
    w._dailyName = Text(s, &window, "DailyName", {140, 550, 600, 36}, "", 28, Accent, Engine::TextAlign::Left);
    w._dailyBest = Text(s, &window, "DailyBest", {140, 521, 260, 30}, "", 22, TextColor, Engine::TextAlign::Left);
    w._dailyStreak = Text(s, &window, "DailyStreak", {420, 521, 260, 30}, "", 22, TextColor, Engine::TextAlign::Left);
    w._dailyPlay = ColoredButton(s, &window, Objects::DailyPlay, {990, 527, 150, 52}, "Play", Go,
                                 CallOn<&Menu::ChallengesWindow::PlayDaily>(w), 28);

    // The packs, a page of rows at a time.
    for (int r = 0; r < PackRows; ++r) {
        const Engine::Rect rect{120, 432 - r * 72.f, 300, 62};
        auto& row = ColoredButton(s, &window, (Objects::PackRowPrefix + std::to_string(r + 1)).c_str(), rect, "",
                                  ButtonFace, CallOn<&Menu::ChallengesWindow::ChooseRow>(w, r), 24);
        // The button's own label gives way to two lines of the window's.
        row.GetInTree<Engine::UiText>()->text.clear();
        w._rows.push_back({row, Text(s, &row, "Name", {rect.x + 12, rect.y + 28, rect.w - 24, 30}, "", 24, TextColor,
                                     Engine::TextAlign::Left),
                           Text(s, &row, "Detail", {rect.x + 12, rect.y + 4, rect.w - 24, 24}, "", 18, TextColor,
                                Engine::TextAlign::Left)});
    }
    w._rowsUp = ColoredButton(s, &window, "PacksUp", {120, 70, 70, 46}, "<", Quiet,
                              CallOn<&Menu::ChallengesWindow::RowsUp>(w), 26);
    w._rowsDown = ColoredButton(s, &window, "PacksDown", {200, 70, 70, 46}, ">", Quiet,
                                CallOn<&Menu::ChallengesWindow::RowsDown>(w), 26);

    // The chosen pack: its name, and its tiles or why it does not load.
    w._packTitle = Text(s, &window, "PackTitle", {450, 450, 700, 44}, "", 32, Engine::White, Engine::TextAlign::Left);
    w._reason = Text(s, &window, Objects::PackReason, {450, 410, 710, 30}, "", 17, Warning, Engine::TextAlign::Left);
    for (int t = 0; t < TilesPerRow * TileRows; ++t) {
        const int column = t % TilesPerRow, row = t / TilesPerRow;
        const Engine::Rect r{455 + column * 142.f, 295 - row * 160.f, 128, 145};
        auto& button = s.CreateObject(Objects::PackLevelPrefix + std::to_string(t + 1), &window);
        button.Add<Engine::UiRect>(r);
        auto& face = button.Add<Engine::UiImage>();
        face.color = ButtonFace;
        face.sprite = "rounded";
        button.Add<Engine::UiButton>().onClick.AddListener(CallOn<&Menu::ChallengesWindow::PlayTile>(w, t));
        Menu::ChallengesWindow::Tile tile;
        tile.button = button;
        tile.foreground = Image(s, &button, "Foreground", {r.x + 31, r.y + 72, 66, 72}, Accent);
        tile.number = Text(s, &button, "Number", {r.x, r.y + 82, r.w, 56}, "", 40, Dark);
        tile.best = Text(s, &button, "BestTime", {r.x, r.y + 45, r.w, 26}, "", 20);
        for (int i = 0; i < StarsPerLevel; ++i)
            tile.stars.push_back(Image(s, &button, "LevelStar", {r.x + 8 + i * 38.f, r.y + 10, 34, 34}, Gold));
        w._tiles.push_back(tile);
    }
    w._previous = ColoredButton(s, &window, Objects::PackLevelsPrevious, {455, 70, 70, 46}, "<", Quiet,
                                CallOn<&Menu::ChallengesWindow::PreviousPage>(w), 26);
    w._pageText = Text(s, &window, "PackLevelsPage", {535, 70, 110, 46}, "", 24, Engine::White);
    w._next = ColoredButton(s, &window, Objects::PackLevelsNext, {655, 70, 70, 46}, ">", Quiet,
                            CallOn<&Menu::ChallengesWindow::NextPage>(w), 26);
    CloseButton(s, &window, Objects::ChallengesClose, {1020, 70, 140, 50}, "Close",
                CallOn<&Menu::ChallengesWindow::DisablePopUp>(w), 24);
    return w;
}

}  // namespace Ravelo::Scenes
