/*
 * Gathers level packs from the shipped file, the player's folder and the daily generator, either
 * all file packs for a list or one by id. A pack that cannot be made comes back as a pack with its
 * problem text, so callers check the pack rather than catch an error.
 */
#include "packs/PackList.h"

#include "platform/engine/AppSettings.h"
#include "state/PrefKeys.h"

namespace Ravelo::Packs {

std::string ShippedPackFile() { return Engine::Application().dataFolder + "/packs/" + Game::ShippedPackId + ".json"; }

std::vector<Game::LevelPack> ListPacks(const Content& content) {
    std::vector<Game::LevelPack> packs = {Game::LoadPack(ShippedPackFile(), Game::ShippedPackId, content.props, content.city)};
    for (Game::LevelPack& p : Game::LoadPlayerPacks(Game::PlayerPacksFolder(), content.props, content.city))
        packs.push_back(std::move(p));
    return packs;
}

// The try turns an exception from DailyLevel into the pack's problem; its levels then stay empty.
Game::LevelPack DailyPack(const Date& date, const Content& content) {
    Game::LevelPack pack;
    pack.id = Game::DailyPackId;
    pack.name = "Daily level";
    pack.file = "the daily level of " + DateText(date);
    try {
        pack.levels = {DailyLevel(date, content)};
    } catch (const std::exception& e) {
        // A city whose places suit none of the daily kinds.
        pack.problem = e.what();
    }
    return pack;
}

// The daily and shipped ids are matched first, so a player's file with either id is never reached
// here.
Game::LevelPack FindPack(const std::string& id, const Content& content) {
    if (id == Game::DailyPackId) return DailyPack(LocalToday(), content);
    if (id == Game::ShippedPackId) return Game::LoadPack(ShippedPackFile(), id, content.props, content.city);
    // The one file of that id: the window listed no other.
    const std::string folder = Game::PlayerPacksFolder();
    // The id becomes part of a file path, so dots and slashes are refused: "../x" fails, as do an
    // empty id and one of 33 characters.
    const bool plain = !id.empty() && id.size() <= 32 &&
                       id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
    if (plain && !folder.empty()) {
        Game::LevelPack pack = Game::LoadPack(folder + "/" + id + ".json", id, content.props, content.city);
        if (pack.Playable()) return pack;
    }
    Game::LevelPack none;
    none.id = id;
    none.problem = "no pack \"" + id + "\"";
    return none;
}

Kit::PlayKeys PackPlayKeys(const Game::LevelPack& pack) {
    Kit::PlayKeys keys;
    keys.level = std::string(State::PackLevel.name);
    keys.prefix = State::PackLevelPrefix(pack.id);
    // The ids keep the order of pack.levels, which the stored index counts in.
    for (const Kit::LevelData& l : pack.levels) keys.ids.push_back(l.id);
    return keys;
}

}  // namespace Ravelo::Packs
