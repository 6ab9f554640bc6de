#pragma once
// What the window tests read back: a picture from a PNG file, and a fixture that runs a runtime in
// a window on an Xvfb server of the test's own and keeps its third frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "support/Files.h"
#include "testing/VirtualDisplay.h"
#include "view/Window.h"

namespace TestPictures {

// RGB pixels counted from the top left.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + std::size_t(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    const unsigned char* Pixel(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
    // Brightness 0..255.
    float Luma(int x, int y) const {
        const unsigned char* p = Pixel(x, y);
        return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    }
    // The mean brightness of the pixels from (x0, y0) up to but not including (x1, y1).
    float Mean(int x0, int y0, int x1, int y1) const {
        float sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += Luma(x, y);
        return sum / float((x1 - x0) * (y1 - y0));
    }
    // Pixels within a few steps of the colour.
    int CountNear(const Engine::Color& c) const {
        auto near = [](unsigned char v, float want) { return std::abs(int(v) - int(want * 255 + 0.5f)) <= 6; };
        int n = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += near(rgb[i], c.r) && near(rgb[i + 1], c.g) && near(rgb[i + 2], c.b);
        return n;
    }
    int DistinctColours() const {
        std::vector<bool> seen(1 << 15);
        int n = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            int key = (rgb[i] >> 3) << 10 | (rgb[i + 1] >> 3) << 5 | rgb[i + 2] >> 3;
            if (!seen[key]) ++n, seen[key] = true;
        }
        return n;
    }
};

// A window in the test's process on a display of its own (skipped where Xvfb is not installed).
class WindowShots : public ::testing::Test {
protected:
    void SetUp() override {
        if (View::VirtualDisplay::FindXvfb().empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window cannot be tested here";
        ASSERT_TRUE(_display.Start()) << "Xvfb did not start";
        setenv("DISPLAY", _display.Name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The third frame of the runtime's started scene, its 3D picture drawn at renderScale of the
    // window's size. KEEP_SHOTS=FILE keeps the last picture, to look at.
    Picture ThirdFrame(Engine::Runtime& runtime, float renderScale = 1) {
        const std::string path = _dir / ("shot" + std::to_string(++_shots) + ".png");
        View::WindowOptions options;
        options.vsync = false;
        options.renderScale = renderScale;
        int frames = 0;
        EXPECT_EQ(View::RunWindow(runtime, options, [&] { return ++frames < 3 || !View::SaveScreenshot(path); }), 0);
        if (const char* keep = std::getenv("KEEP_SHOTS")) std::system(("cp " + path + " " + keep).c_str());
        Picture p;
        if (!p.Load(path)) ADD_FAILURE() << "no screenshot " << path;
        return p;
    }

    View::VirtualDisplay _display;
    TestFiles::TempDir _dir;
    int _shots = 0;
};

}  // namespace TestPictures
