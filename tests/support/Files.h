/*
 * Gives tests a scratch folder and environment overrides that undo themselves at the end of their
 * scope, plus helpers that move whole files and whole preference stores into plain values for
 * comparing. A separate helper runs a call in a forked child with fewer rights and brings its text
 * back through a pipe.
 */
#pragma once
// Scratch folders, environment overrides and whole-file reads for tests that touch files.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        fs::remove_all(_path, ec);
    }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// Keeps the name as a bare pointer, so that string must outlive the object. Overrides of the same
// variable must end in reverse order to bring the first value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = getenv(name)) _old = old;
        // A null value removes the variable for the scope.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

inline std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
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

// Runs the call in a child process as an unprivileged user (nobody) when the tests run as root, so
// that permission bits bite; returns what the call returned, or nothing when the child could not
// drop its privileges or died.
inline std::optional<std::string> RunUnprivileged(const std::function<std::string()>& call) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(pipeFds[0]);
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string result;
        try {
            result = call();
        } catch (const std::exception& e) {
            result = std::string("exception: ") + e.what();
        }
        // write may take only part of the text, so the loop goes on from the bytes already done.
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = write(pipeFds[1], result.data() + done, result.size() - done);
            if (n <= 0) _exit(4);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // While the parent holds a write end, its read would never see the end of the data.
    close(pipeFds[1]);
    std::string result;
    char buffer[4096];
    // Read to the end before waiting: a child with more text than the pipe holds blocks in write
    // until someone reads.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

}  // namespace TestFiles
