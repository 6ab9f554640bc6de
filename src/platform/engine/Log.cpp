#include "platform/engine/Log.h"

#include <cstdio>
#include <memory>

namespace Engine {

namespace {
struct Sinks {
    bool toStderr = true;
    bool capture = false;
    Log::Observer observer = nullptr;
    std::FILE* file = nullptr;
    std::vector<Log::Line> lines;
    ~Sinks() { if (file) std::fclose(file); }
};
Sinks& S() {
    static Sinks s;
    return s;
}

void Write(Log::Level level, const std::string& text) {
    auto& s = S();
    const char* tag = level == Log::Level::Info ? "info" : level == Log::Level::Warning ? "warning" : "error";
    if (s.toStderr) std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s: %s\n", tag, text.c_str());
        std::fflush(s.file);
    }
    if (s.capture) s.lines.push_back({level, text});
    if (s.observer) s.observer({level, text});
}
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

bool Log::OpenFile(const std::string& path) {
    auto& s = S();
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetStderr(bool on) { S().toStderr = on; }
void Log::Reset() {
    Sinks& s = S();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.toStderr = true;
    s.capture = false;
    s.lines.clear();
    s.observer = nullptr;
}
void Log::StartCapture() { S().capture = true; }
void Log::SetObserver(Observer observer) { S().observer = observer; }
const std::vector<Log::Line>& Log::Captured() { return S().lines; }

bool Log::Contains(const std::string& fragment) {
    for (auto& l : S().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
