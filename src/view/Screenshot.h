#pragma once
// PNG files of drawn frames.
#include <string>
#include <vector>

namespace View {

// Writes RGBA pixels whose first row is the bottom of the picture (as GL reads them).
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& bottomUpRgba);

// ./screenshot-<local time>.png, the name F12 saves under.
std::string TimestampedScreenshotName();

}  // namespace View
