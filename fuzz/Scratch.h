#pragma once
// A scratch folder for one fuzzing process, in memory where the system offers it (the store's
// opens sync their file), removed when the process ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path();
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) abort();
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Empties the folder for the next input.
    void Clear() const {
        for (const auto& e : std::filesystem::directory_iterator(_path)) std::filesystem::remove_all(e.path());
    }

private:
    std::filesystem::path _path;
};
