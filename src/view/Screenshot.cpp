/*
 * Saves pixels read from GL as a PNG and makes up the file name from the local clock.
 */
#include "view/Screenshot.h"

#include <ctime>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace View {

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& bottomUpRgba) {
    // The cast to size_t comes first so that the byte count of a large picture is not multiplied
    // in int.
    if (width <= 0 || height <= 0 || bottomUpRgba.size() < std::size_t(width) * height * 4) return false;
    const int stride = width * 4;
    // A negative stride from the last row writes the picture top row first.
    return stbi_write_png(path.c_str(), width, height, 4, bottomUpRgba.data() + std::size_t(height - 1) * stride,
                          -stride) != 0;
}

std::string TimestampedScreenshotName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    // Names go down to the second, so two calls within one second give the same name.
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
    return std::string("./") + name;
}

}  // namespace View
