/*
 * Finds Xvfb on PATH, spawns it and learns over a pipe which display number it chose. Start
 * returns true once that number has arrived, Name then holds it, and the destructor ends the child
 * process.
 */
#include "testing/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace View {

std::string VirtualDisplay::FindXvfb() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        auto candidate = std::filesystem::path(dir) / "Xvfb";
        // An empty PATH entry is skipped, so it does not stand for the current directory.
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool VirtualDisplay::Start(int width, int height) {
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Xvfb writes the display number it found free to this descriptor once it listens.
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> args{xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end, which it inherits under the descriptor number passed in
    // args.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&_pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, the read below sees end of file if Xvfb exits early, instead
    // of waiting out the timeout.
    close(fds[1]);
    if (rc != 0) {
        _pid = -1;
        close(fds[0]);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // No digits means an early exit or ten silent seconds; _pid stays set, so the destructor still
    // ends the child.
    if (number.empty()) return false;
    _name = ":" + number;
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child, which would otherwise stay a zombie.
    waitpid(_pid, &status, 0);
}

}  // namespace View
