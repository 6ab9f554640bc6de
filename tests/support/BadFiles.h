#pragma once
// The game run headless on data files of a test's own, which it must refuse at start: exit 1, one
// line on stderr, no store made. Each file is named to the game by its environment variable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Files.h"

namespace BadFiles {

// One of the game's own data files, to change into a bad one.
inline nlohmann::json GameFile(const char* name) {
    return nlohmann::json::parse(TestFiles::ReadBytes(std::string(PARKING_SOURCE_DIR) + "/assets/" + name));
}

struct DataFile {
    const char* variable;             // the variable that names the file to the game
    std::string path;
    std::optional<std::string> text;  // none: the file is not there
};

// Writes the files, runs the game on them under the case's name and checks that it refused them;
// what it said.
inline std::string ExpectRefused(const TestFiles::TempDir& dir, const std::string& name,
                                 const std::vector<DataFile>& files) {
    std::string command;
    for (const DataFile& f : files) {
        if (f.text) TestFiles::WriteBytes(f.path, *f.text);
        command += std::string(f.variable) + "='" + f.path + "' ";
    }
    const std::string prefs = dir / (name + ".db");
    const std::string err = dir / "err";
    command += "'" PARKING_BINARY "' --headless --seconds 1 --prefs '" + prefs + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string said = TestFiles::ReadBytes(err);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(std::filesystem::exists(prefs));
    return said;
}

}  // namespace BadFiles
