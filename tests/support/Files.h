#pragma once
// Scratch folders, environment overrides and whole-file reads for tests that touch files.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/engine/PreferenceStore.h"

namespace TestFiles {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

using Contents = std::map<std::string, Engine::PrefValue>;

inline Contents ContentsOf(const Engine::PreferenceStore& store) {
    Contents c;
    for (const auto& e : store.Entries()) c.emplace(e.key, e.value);
    return c;
}

}  // namespace TestFiles
