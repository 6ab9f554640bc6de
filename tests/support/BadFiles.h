#pragma once
// The game run headless on data files of a test's own, which it must refuse at start: exit 1, one
// line on stderr, no store made; or which it must play. Each file is named to the game by its
// environment variable.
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

struct Ran {
    int status = -1;  // the exit status; -1: the game did not exit by itself
    std::string out, err;
};

// Writes the files and runs the game on them with the arguments given (quoted by the caller).
inline Ran Run(const TestFiles::TempDir& dir, const std::vector<DataFile>& files, const std::string& args) {
    std::string command;
    for (const DataFile& f : files) {
        if (f.text) TestFiles::WriteBytes(f.path, *f.text);
        command += std::string(f.variable) + "='" + f.path + "' ";
    }
    const std::string out = dir / "out", err = dir / "err";
    command += "'" PARKING_BINARY "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    Ran r;
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.out = TestFiles::ReadBytes(out);
    r.err = TestFiles::ReadBytes(err);
    return r;
}

// Writes the files, runs the game on them under the case's name and checks that it refused them;
// what it said.
inline std::string ExpectRefused(const TestFiles::TempDir& dir, const std::string& name,
                                 const std::vector<DataFile>& files) {
    const std::string prefs = dir / (name + ".db");
    const Ran r = Run(dir, files, "--headless --seconds 1 --prefs '" + prefs + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(prefs));
    return r.err;
}

}  // namespace BadFiles
