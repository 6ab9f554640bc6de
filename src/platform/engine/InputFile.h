#pragma once
// Reading a file the game is given from outside (data files, scripts, settings): only a regular
// file, never more than a bound, and a refusal that is one line naming the file. A FIFO, a
// device or a folder is refused by its kind before any read, so a FIFO never blocks and
// /dev/zero never fills the memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The most any data file, script or settings file may hold.
inline constexpr std::size_t MaxInputBytes = std::size_t{16} << 20;

// A name as a fault line writes it: control characters escaped ("\n", "\x01"), cut to
// 200 characters with "..." after the cut.
std::string FaultName(std::string_view name);
// A message made one line: control characters escaped, nothing cut.
std::string OneLine(std::string_view text);

// Why `path` is no file to read, or empty when it is a regular file or does not exist:
// "is a folder, not a file", "is a FIFO, not a regular file", "is a device, not a regular file".
// Looks without opening, so it never blocks.
std::string NotARegularFile(const std::string& path);

// The whole of a regular file of at most `limit` bytes. False with `error` one line:
// "PATH: cannot be read (missing file?)", "PATH: cannot be read (REASON)", "PATH: is a folder,
// not a file", "PATH: is larger than 16 MiB", PATH cut and escaped as FaultName does.
bool ReadInputFile(const std::string& path, std::string& out, std::string& error, std::size_t limit = MaxInputBytes);

}  // namespace Engine
