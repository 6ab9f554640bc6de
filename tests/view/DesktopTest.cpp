// The window as a desktop program sees it, without a window: a screen of many dots an inch lays
// out the same canvas, only sharper, and a new player's window opens at the display's scale.
#include "view/Desktop.h"

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"
#include "view/InputFeed.h"

namespace {

TEST(HighDpi, ADrawableOfMorePixelsLaysOutTheSameCanvasWithSharperText) {
    struct Case {
        const char* name;
        View::Surface surface;
        float scale;  // pixels per window unit
    };
    const Case cases[] = {
        {"plain", {1280, 720, 1280, 720}, 1},
        {"doubled (a 4K screen at 200 %)", {1280, 720, 2560, 1440}, 2},
        {"a larger window at 150 %", {1920, 1080, 2880, 1620}, 1.5f},
    };
    const View::Surface plain = cases[0].surface;
    for (const Case& c : cases) {
        const View::Surface& s = c.surface;
        // The pointer at the same share of the window lands on the same canvas point, as the
        // window feeds it to the input and the UI reads it.
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.9f}, {0.95f, 0.05f}}) {
            const int x = int(fx * float(s.windowW)), y = int(fy * float(s.windowH));
            Engine::Input::SetScreenSize({float(s.windowW), float(s.windowH)});
            const Engine::Vec2 viaUi = Engine::Ui::ToCanvas(View::ToScreen(x, y, s.windowH));
            const Engine::Vec2 canvas = s.CanvasOf(x, y);
            const Engine::Vec2 expected = plain.CanvasOf(int(fx * 1280), int(fy * 720));
            EXPECT_NEAR(canvas.x, expected.x, 1) << c.name;
            EXPECT_NEAR(canvas.y, expected.y, 1) << c.name;
            EXPECT_NEAR(viaUi.x, canvas.x, 1e-3) << c.name;
            EXPECT_NEAR(viaUi.y, canvas.y, 1e-3) << c.name;
        }
        // The canvas spans the whole drawable, and text is rasterised at its pixels.
        const Engine::Vec2 corner = s.PixelOf({Engine::CanvasWidth, Engine::CanvasHeight});
        EXPECT_FLOAT_EQ(corner.x, float(s.drawableW)) << c.name;
        EXPECT_FLOAT_EQ(corner.y, float(s.drawableH)) << c.name;
        const float unitsPerCanvas = float(s.windowH) / Engine::CanvasHeight;
        EXPECT_EQ(s.TextPixels(28), int(std::lround(28 * unitsPerCanvas * c.scale))) << c.name;
    }
}

TEST(HighDpi, ANewPlayersWindowOpensAtTheDisplaysScaleWithinItsScreen) {
    EXPECT_EQ(View::DisplayScale(96), 1);
    EXPECT_EQ(View::DisplayScale(100), 1) << "a screen near 96 dpi is at 1";
    EXPECT_EQ(View::DisplayScale(144), 1.5f);
    EXPECT_EQ(View::DisplayScale(192), 2);
    EXPECT_EQ(View::DisplayScale(0), 1) << "a display that does not say";
    EXPECT_EQ(View::DisplayScale(10000), 4);
    struct Case {
        float scale;
        int usableW, usableH, w, h;
    };
    const Case cases[] = {
        {1, 1920, 1050, 1280, 720}, {2, 3840, 2100, 2560, 1440}, {2, 1920, 1080, 1920, 1080},
        {1, 1024, 768, 1024, 576},  {1, 0, 0, 1280, 720},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        View::FirstWindowSize(c.scale, c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.scale << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.scale << " on " << c.usableW << "x" << c.usableH;
    }
}

}  // namespace
