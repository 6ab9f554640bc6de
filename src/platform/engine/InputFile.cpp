/*
 * Reads a whole file into memory, or gives one line saying why it won't. ReadInputFile opens the
 * path first and then judges the open descriptor, so the kind and size it checks belong to the
 * very file it goes on to read. NotARegularFile makes the same check from the path alone; both
 * rely on Kind, where an empty string means a regular file. The caller's output is replaced only
 * on success, and the error is written only on failure.
 */
#include "platform/engine/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {
constexpr std::size_t NameCut = 200;

void Escape(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    // Backslash, x, two digits and the terminator fill the five bytes exactly: 0x1b becomes
    // "\x1b".
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
}

// Bytes from 0x80 up are not control characters here, so UTF-8 text passes through unescaped.
bool Control(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string Kind(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Whole multiples of 1048576 print as MiB, so 16777216 gives "16 MiB" and 1000 gives "1000 bytes".
std::string Bytes(std::size_t n) {
    if (n % (std::size_t{1} << 20) == 0) return std::to_string(n >> 20) + " MiB";
    return std::to_string(n) + " bytes";
}
}  // namespace

std::string FaultName(std::string_view name) {
    std::string out;
    std::size_t shown = 0;
    for (unsigned char c : name) {
        // Counts bytes of the name, not of the output, so an escape counts as one. Testing before
        // appending means a name of exactly 200 bytes gets no dots.
        if (shown == NameCut) {
            out += "...";
            break;
        }
        if (Control(c)) Escape(out, c);
        else out += static_cast<char>(c);
        ++shown;
    }
    return out;
}

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (Control(c)) Escape(out, c);
        else out += static_cast<char>(c);
    }
    return out;
}

std::string NotARegularFile(const std::string& path) {
    struct stat st {};
    // A failed look also returns empty, so an empty result does not promise that the file can be
    // opened.
    if (::stat(path.c_str(), &st) != 0) return {};
    return Kind(st);
}

bool ReadInputFile(const std::string& path, std::string& out, std::string& error, std::size_t limit) {
    const std::string name = FaultName(path);
    // Non-blocking: opening a FIFO with no writer would wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int e = errno;
        error = name + ": cannot be read (" + (e == ENOENT ? std::string("missing file?") : std::strerror(e)) + ")";
        return false;
    }
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0) why = std::string("cannot be read (") + std::strerror(errno) + ")";
    else if (why = Kind(st); why.empty() && static_cast<unsigned long long>(st.st_size) > limit)
        why = "is larger than " + Bytes(limit);
    if (!why.empty()) {
        ::close(fd);
        error = name + ": " + why;
        return false;
    }
    std::string text;
    // The reported size is only a starting guess; the loop reads until the end whatever it said. A
    // 10-byte file fills its buffer, which grows to 4096, and the next read returns 0 and ends the
    // loop. Without that growth the read would ask for zero bytes, and its 0 would pass for the
    // end of the file.
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    for (;;) {
        // One byte beyond the bound tells a file that grew past it since the look.
        if (have == text.size()) text.resize(std::min(limit + 1, std::max<std::size_t>(have * 2, 4096)));
        const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot be read (") + std::strerror(errno) + ")";
            break;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
        if (have > limit) {
            why = "is larger than " + Bytes(limit);
            break;
        }
    }
    ::close(fd);
    if (!why.empty()) {
        error = name + ": " + why;
        return false;
    }
    // Drops the spare room that the last growth added.
    text.resize(have);
    out = std::move(text);
    return true;
}

}  // namespace Engine
