/*
 * Fills the window from the pack lists the scene set and from the results in the preference store,
 * which is read again at each redraw. Choosing a pack runs downwards: ShowPack sets _pack, redraws
 * the list through ShowRows and picks a page, and ShowPage fills the tiles. _pack, _page and
 * _firstRow are the only state kept here, and ShowPack, ShowPage and ShowRows clamp them before
 * use. Both ways to start a level end in Play, which stores the choice and asks for the scene.
 */
#include "garage/ChallengesWindow.h"

#include <algorithm>

#include "flow/PageControls.h"
#include "flow/SceneEvents.h"
#include "packs/PackList.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiButton.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelResult.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

namespace {

// The keys a pack's level records its results under as it is played.
bool Completed(const Kit::PlayKeys& keys, int level) { return Engine::Prefs().Exists(keys.Completed(level)); }

// The file's own name in a reason: the folder is the same for every pack.
std::string Short(const Game::LevelPack& pack) {
    // Cuts the folder out of the path inside the message: for the file "a/b.txt", "a/b.txt: bad"
    // becomes "b.txt: bad". A message that does not hold the path is returned whole.
    const std::size_t at = pack.problem.find(pack.file);
    if (at == std::string::npos) return pack.problem;
    const std::size_t slash = pack.file.find_last_of('/');
    return pack.problem.substr(0, at) + pack.file.substr(slash == std::string::npos ? 0 : slash + 1) +
           pack.problem.substr(at + pack.file.size());
}

}  // namespace

std::string ChallengesWindow::ProgressText(const Game::LevelPack& pack) {
    const Kit::PlayKeys keys = Packs::PackPlayKeys(pack);
    int done = 0;
    for (int i = 0; i < static_cast<int>(pack.levels.size()); ++i) done += Completed(keys, i) ? 1 : 0;
    return std::to_string(done) + "/" + std::to_string(pack.levels.size());
}

std::string ChallengesWindow::BestText(const Game::LevelPack& pack, int level) {
    const Kit::PlayKeys keys = Packs::PackPlayKeys(pack);
    // The range is tested before the store is read, so an index outside the pack gives an empty
    // text, like an unfinished level.
    if (level < 0 || level >= static_cast<int>(pack.levels.size()) || !Completed(keys, level)) return {};
    const float minutes = Kit::UsableMinutes(Engine::Prefs().ReadFloat(keys.Minutes(level)));
    const float seconds = Kit::UsableSeconds(Engine::Prefs().ReadFloat(keys.Seconds(level)));
    // The two parts are stored apart: 1 minute and 25 seconds add up to 85 seconds.
    return Kit::ClockText(minutes * 60 + seconds);
}

void ChallengesWindow::OnCreated() { Engine::Prefs().Delete(std::string(State::PackPlaying.name)); }

void ChallengesWindow::OnStarted() { DisablePopUp(); }

void ChallengesWindow::OnEnabled() {
    ShowDaily();
    // _pack outlives a close, so the window reopens on the pack last chosen, with its page picked
    // anew from the results.
    ShowPack(_pack);
}

void ChallengesWindow::ShowDaily() {
    // The test for levels also guards the front() below.
    const bool playable = _daily.Playable() && !_daily.levels.empty();
    if (auto* t = _dailyName.Get()) t->text = playable ? _daily.levels.front().name : "No daily level today";
    if (auto* t = _dailyBest.Get()) {
        const std::string best = playable ? BestText(_daily, 0) : std::string();
        t->text = "Best today " + (best.empty() ? std::string("-") : best);
    }
    if (auto* t = _dailyStreak.Get()) {
        const int days = Packs::StreakOn(_today);
        t->text = "Streak " + std::to_string(days) + (days == 1 ? " day" : " days");
    }
    if (auto* b = _dailyPlay.Get()) b->SetShown(playable);
}

void ChallengesWindow::ShowRows(int first) {
    const int rows = static_cast<int>(_rows.size()), packs = static_cast<int>(_packs.size());
    if (rows == 0) return;
    // Goes back to the start of a list page, no further than the last one. With 5 rows and 12
    // packs, 7 gives 5, and 15 is held at 10. The early return above keeps the remainder from
    // dividing by zero.
    _firstRow = std::clamp(first - first % rows, 0, std::max(0, (packs - 1) / rows * rows));
    for (int r = 0; r < rows; ++r) {
        const Row& row = _rows[static_cast<std::size_t>(r)];
        const int p = _firstRow + r;
        if (auto* b = row.button.Get()) b->SetShown(p < packs);
        // Past the last pack there is nothing to read; the row has just been hidden.
        if (p >= packs) continue;
        const Game::LevelPack& pack = _packs[static_cast<std::size_t>(p)];
        if (auto* t = row.name.Get()) {
            t->text = pack.name;
            t->color = pack.Playable() ? Engine::White : Greyed;
        }
        if (auto* t = row.detail.Get()) {
            t->text = pack.Playable() ? ProgressText(pack) : "cannot be played";
            t->color = pack.Playable() ? Engine::Color{0.85f, 0.87f, 0.9f, 1} : Greyed;
        }
        // The chosen pack's row a shade lighter.
        const float lift = p == _pack ? 0.12f : 0.f;
        // Worked out from the base face each time, so the lift never adds up over redraws: a
        // chosen playable row's red goes from 0.18 to 0.30.
        const Engine::Color face = pack.Playable() ? _rowFace : _greyedFace;
        if (auto* b = row.button.Get())
            if (auto* image = b->Get<Engine::UiImage>())
                image->color = {std::min(1.f, face.r + lift), std::min(1.f, face.g + lift), std::min(1.f, face.b + lift), face.a};
    }
    if (auto* b = _rowsUp.Get()) b->SetShown(_firstRow > 0);
    if (auto* b = _rowsDown.Get()) b->SetShown(_firstRow + rows < packs);
}

void ChallengesWindow::ShowPack(int pack) {
    if (_packs.empty()) return;
    // Set before ShowRows, which compares each row with _pack to find the one to lighten.
    _pack = std::clamp(pack, 0, static_cast<int>(_packs.size()) - 1);
    const Game::LevelPack& p = _packs[static_cast<std::size_t>(_pack)];
    ShowRows(_firstRow);
    if (auto* t = _packTitle.Get()) t->text = p.name;
    if (auto* t = _reason.Get()) t->text = p.Playable() ? std::string() : Short(p);
    // The page of the first level not yet completed.
    const Kit::PlayKeys keys = Packs::PackPlayKeys(p);
    // Stops at the first gap: with levels 0, 1 and 3 completed it is 2. When all 40 are completed
    // it is 40, which the min below brings back to 39, so the last page opens.
    int first = 0;
    while (first < static_cast<int>(p.levels.size()) && Completed(keys, first)) ++first;
    // At least 1, so that a window without tiles does not divide by zero.
    const int per = std::max<int>(1, static_cast<int>(_tiles.size()));
    ShowPage(std::min(first, std::max(0, static_cast<int>(p.levels.size()) - 1)) / per);
}

void ChallengesWindow::ShowPage(int page) {
    if (_packs.empty()) return;
    const Game::LevelPack& p = _packs[static_cast<std::size_t>(_pack)];
    const int per = std::max<int>(1, static_cast<int>(_tiles.size())), levels = static_cast<int>(p.levels.size());
    // Rounds up: 40 levels on 12 tiles make 51 / 12 = 4 pages. An empty pack still has one page.
    const int pages = std::max(1, (levels + per - 1) / per);
    const Kit::PlayKeys keys = Packs::PackPlayKeys(p);
    // NextPage and PreviousPage pass the page unchecked; at either end this clamp keeps them where
    // they are.
    _page = std::clamp(page, 0, pages - 1);
    for (int t = 0; t < static_cast<int>(_tiles.size()); ++t) {
        const Tile& tile = _tiles[static_cast<std::size_t>(t)];
        const int level = _page * per + t;
        auto* button = tile.button.Get();
        if (!button) continue;
        button->SetShown(p.Playable() && level < levels);
        // A hidden tile keeps its old texts and sprites, which are written again before it is next
        // shown.
        if (!p.Playable() || level >= levels) continue;
        const bool done = Completed(keys, level);
        if (auto* n = tile.number.Get()) n->text = std::to_string(level + 1);
        if (auto* b = tile.best.Get()) b->text = BestText(p, level);
        if (auto* f = tile.foreground.Get(); f && _looks)
            f->sprite = done ? _looks->defaultForeground : _looks->inProgressForeground;
        const int stars = Engine::Prefs().ReadInt(keys.Star(level));
        // Stars fill from the front: a stored 2 lights images 0 and 1 and leaves the rest
        // disabled.
        for (std::size_t s = 0; s < tile.stars.size(); ++s)
            if (auto* img = tile.stars[s].Get(); img && _looks)
                img->sprite = static_cast<int>(s) < stars ? _looks->activeStar : _looks->disabledStar;
    }
    ShowPageControls(_pageText, _previous, _next, _page, p.Playable() ? pages : 1);
    // Comes after ShowPageControls, which is handed the same text, so that a single page ends up
    // with no page label.
    if (auto* t = _pageText.Get(); t && (!p.Playable() || pages == 1)) t->text.clear();
}

void ChallengesWindow::PlayTile(int tile) {
    if (_packs.empty()) return;
    const Game::LevelPack& p = _packs[static_cast<std::size_t>(_pack)];
    // The same sum as in ShowPage, so the tile pressed is the level drawn on it: on page 2 of 12
    // tiles, tile 3 is level 27, numbered 28.
    const int level = _page * static_cast<int>(_tiles.size()) + tile;
    if (p.Playable() && level >= 0 && level < static_cast<int>(p.levels.size())) Play(p.id, level);
}

void ChallengesWindow::PlayDaily() {
    if (_daily.Playable() && !_daily.levels.empty()) Play(_daily.id, 0);
}

void ChallengesWindow::Play(const std::string& pack, int level) {
    // The scene is on its way out: a second press now would change the level under it.
    for (const Tile& t : _tiles)
        if (auto* b = t.button.Get())
            if (auto* button = b->Get<Engine::UiButton>()) button->interactable = false;
    if (auto* b = _dailyPlay.Get())
        if (auto* button = b->Get<Engine::UiButton>()) button->interactable = false;
    // Both values are stored before the load is requested, because the event carries neither of
    // them.
    State::Write(State::PackPlaying, pack);
    State::Write(State::PackLevel, level);
    Scenes::SceneEvents::SendLoadLevels();
}

}  // namespace Ravelo::Menu
