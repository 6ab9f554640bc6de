#pragma once
// The Challenges window, opened by the race-type window's third choice: the daily level on top
// (its best today and the streak of days), the packs in a list (the shipped pack, then the
// player's; one that does not load greyed, its reason shown when chosen) and the chosen pack's
// levels as tiles, a page at a time. A tile or the daily level's button stores the pack and the
// level to play and asks the router for the play scene, as a career tile does; the pack's keys
// are its own (docs/packs.md). The garage's start forgets the pack played, so the career plays
// the career.
#include <memory>
#include <string>
#include <vector>

#include "content/Packs.h"
#include "flow/PopUp.h"
#include "garage/LevelGUIData.h"
#include "packs/Daily.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class ChallengesWindow : public PopUp {
public:
    struct Tile {
        Engine::Ref<Engine::SceneObject> button;
        Engine::Ref<Engine::UiImage> foreground;
        Engine::Ref<Engine::UiText> number, best;
        std::vector<Engine::Ref<Engine::UiImage>> stars;
    };
    struct Row {
        Engine::Ref<Engine::SceneObject> button;
        Engine::Ref<Engine::UiText> name, detail;
    };

    // Set by the scene.
    std::vector<Game::LevelPack> _packs;  // the shipped pack first
    Game::LevelPack _daily;
    Packs::Date _today;
    std::shared_ptr<const LevelGUIData> _looks;
    std::vector<Tile> _tiles;  // one page
    std::vector<Row> _rows;    // one page of the list
    Engine::Ref<Engine::UiText> _dailyName, _dailyBest, _dailyStreak, _packTitle, _reason, _pageText;
    Engine::Ref<Engine::SceneObject> _dailyPlay, _previous, _next, _rowsUp, _rowsDown;

    Engine::Color _rowFace{0.18f, 0.42f, 0.78f, 1};  // a pack that plays
    Engine::Color _greyedFace{0.2f, 0.2f, 0.22f, 1};  // one that does not load

    static constexpr Engine::Color Greyed{0.5f, 0.5f, 0.53f, 1};

    void ShowPack(int pack);
    void ChooseRow(int row) { ShowPack(_firstRow + row); }
    void NextPage() { ShowPage(_page + 1); }
    void PreviousPage() { ShowPage(_page - 1); }
    void RowsUp() { ShowRows(_firstRow - static_cast<int>(_rows.size())); }
    void RowsDown() { ShowRows(_firstRow + static_cast<int>(_rows.size())); }
    void PlayTile(int tile);
    void PlayDaily();

    int Pack() const { return _pack; }
    int Page() const { return _page; }
    // "12/40": the pack's levels completed of its levels.
    static std::string ProgressText(const Game::LevelPack& pack);
    // The stored best time left of a pack level, "m:ss", or empty when it was never finished.
    static std::string BestText(const Game::LevelPack& pack, int level);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;

private:
    void ShowPage(int page);
    void ShowRows(int first);
    void ShowDaily();
    void Play(const std::string& pack, int level);

    int _pack = 0, _page = 0, _firstRow = 0;
};

}  // namespace Ravelo::Menu
