#pragma once
// Information, warning and error lines, one per call, to stderr and optionally a file; tests
// capture them. An error is what stops the run (the window that cannot open); the caller exits.
#include <string>
#include <vector>

namespace Engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);

    // Also write every line to this file (appending); false, with the reason in `why` when
    // given, when it cannot be opened or is no regular file (a FIFO, a device, a folder).
    static bool OpenFile(const std::string& path, std::string* why = nullptr);
    static void SetStderr(bool on);
    // Keep every line in memory (tests, the script driver's "expect log").
    static void StartCapture();
    static const std::vector<Line>& Captured();
    static bool Contains(const std::string& fragment);
    // Also hand every line to this function (null: none); a long run counts its warnings with it
    // without keeping them.
    using Observer = void (*)(const Line& line);
    static void SetObserver(Observer observer);
    // Back to the start: stderr only, nothing captured, no file, no observer.
    static void Reset();
};

}  // namespace Engine
