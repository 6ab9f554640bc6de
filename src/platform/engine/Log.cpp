/*
 * Passes each log line to the sinks that are switched on: stderr, the file, the captured list and
 * the observer, in that order. The sinks sit in one shared struct that the setters change and
 * Write reads. Capture has to start before the lines that Captured and Contains are to find.
 */
#include "platform/engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/engine/InputFile.h"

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
// Built on first use, so logging works even from another static object's constructor.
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
        // Flushed per line, so lines already written are not lost in the buffer if the process
        // dies.
        std::fflush(s.file);
    }
    if (s.capture) s.lines.push_back({level, text});
    // The line is a temporary: an observer must copy what it keeps. One that logs re-enters Write.
    if (s.observer) s.observer({level, text});
}
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

bool Log::OpenFile(const std::string& path, std::string* why) {
    auto& s = S();
    // The old file goes first, so a failed open leaves no log file at all.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    // Non-blocking, so a FIFO with no reader is refused at once rather than waited on; only a
    // regular file is kept.
    std::string reason = NotARegularFile(path);
    if (!reason.empty()) {
        if (why) *why = reason;
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat st {};
    // Stops at the first failure, while errno still belongs to it. The kind is checked again
    // because the path may have changed since the look; the last step also takes the non-blocking
    // flag off.
    if (fd < 0) reason = std::strerror(errno);
    else if (::fstat(fd, &st) != 0) reason = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) reason = "is not a regular file";
    else if (::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0 || !(s.file = ::fdopen(fd, "a"))) reason = std::strerror(errno);
    if (!reason.empty()) {
        // On every failure the descriptor is still ours to close; once fdopen succeeds, the stream
        // owns it.
        if (fd >= 0) ::close(fd);
        if (why) *why = reason;
        return false;
    }
    return true;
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
// Keeps lines captured earlier; only Reset empties them.
void Log::StartCapture() { S().capture = true; }
void Log::SetObserver(Observer observer) { S().observer = observer; }
// This is the live list, so a later captured line may move its elements.
const std::vector<Log::Line>& Log::Captured() { return S().lines; }

bool Log::Contains(const std::string& fragment) {
    for (auto& l : S().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
