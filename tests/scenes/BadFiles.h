#pragma once
// The game run on a city file and a levels file of a test's own, which it must refuse: exit 1,
// one line on stderr, no store written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/CareerLevels.h"
#include "scenes/CityLoader.h"
#include "support/Files.h"

namespace BadFiles {

// One of the game's own data files, to change into a bad one.
inline nlohmann::json GameFile(const char* name) {
    return nlohmann::json::parse(TestFiles::ReadBytes(std::string(PARKING_SOURCE_DIR) + "/assets/" + name));
}

struct Refusal {
    std::string cityPath, levelsPath;
    std::string said;  // the game's stderr
};

// Writes the files under the case's name (no city file when `city` is empty), runs the game
// headless on them and checks that it refused them.
inline Refusal ExpectRefused(const TestFiles::TempDir& dir, const std::string& name,
                             const std::optional<std::string>& city, const std::string& levels) {
    Refusal r{dir / (name + "-city.json"), dir / (name + "-levels.json"), {}};
    if (city) TestFiles::WriteBytes(r.cityPath, *city);
    TestFiles::WriteBytes(r.levelsPath, levels);
    const std::string prefs = dir / (name + ".db");
    const std::string err = dir / "err";
    const std::string command = std::string(Ravelo::Scenes::CityVariable) + "='" + r.cityPath + "' " +
                                Ravelo::Scenes::LevelsVariable + "='" + r.levelsPath + "' '" PARKING_BINARY
                                "' --headless --seconds 1 --prefs '" + prefs + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    r.said = TestFiles::ReadBytes(err);
    EXPECT_EQ(std::count(r.said.begin(), r.said.end(), '\n'), 1) << r.said;
    EXPECT_FALSE(std::filesystem::exists(prefs));
    return r;
}

}  // namespace BadFiles
