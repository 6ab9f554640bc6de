#pragma once
// An Xvfb server of our own for window tests, benchmarks and screenshot runs on machines
// without a display. It takes the first free display number and ends with this object.
#include <string>
#include <sys/types.h>

namespace View {

class VirtualDisplay {
public:
    // The Xvfb executable on PATH, or empty when the package xvfb is not installed.
    static std::string FindXvfb();

    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts a width x height x 24 screen and waits until it takes clients; false on failure.
    bool Start(int width = 1280, int height = 720);
    // ":N" once started.
    const std::string& Name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

}  // namespace View
