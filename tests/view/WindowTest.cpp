// The game window under an Xvfb server of the test's own, driven through the built game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/modes/PlayCameras.h"
#include "scenes/play/SceneKit.h"
#include "support/Files.h"
#include "testing/VirtualDisplay.h"
#include "WindowPictures.h"

// The picture reader's one definition in the test binary (after its declarations above).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using TestPictures::Picture;

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (View::VirtualDisplay::FindXvfb().empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window cannot be tested here";
        ASSERT_TRUE(_display.Start()) << "Xvfb did not start";
    }

    // Runs the game in a window on the test's display; stderr lands in `err`.
    int Game(const std::string& args, const std::string& env = "") {
        std::string command = "DISPLAY=" + _display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy " + env +
                              " '" PARKING_BINARY "' --prefs '" + dir / "prefs.db" + "' " + args + " 2>'" +
                              dir / "err" + "'";
        int status = std::system(command.c_str());
        err = TestFiles::ReadBytes(dir / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    View::VirtualDisplay _display;
    TestFiles::TempDir dir;
    std::string err;
};

// Independent of frame timing: the boot fills the bar over two seconds of game time, which runs at
// a quarter of real time and stands still for each picture. Between the pictures at least half a
// second of game time passes (two real seconds at 0.25), the bar's quarter; and however long a
// frame of a slow build takes, the garage's closing cover (after two game seconds) stays away.
TEST_F(Window, DrawsTheLoadingSceneAndItsProgressBarGrows) {
    std::ofstream(dir / "shots.txt") << "expect scene Loading\n"
                                        "timescale 0.25\n"
                                        "wait 0.5\n"
                                        "timescale 0\n"
                                        "frames 1\n"
                                        "screenshot " + dir / "early.png" + "\n"
                                        "timescale 0.25\n"
                                        "wait 2\n"
                                        "timescale 0\n"
                                        "frames 1\n"
                                        "expect scene Loading\n"
                                        "screenshot " + dir / "later.png" + "\n";
    ASSERT_EQ(Game("--script '" + dir / "shots.txt" + "'"), 0) << err;

    Picture early, later;
    ASSERT_TRUE(early.Load(dir / "early.png")) << err;
    ASSERT_TRUE(later.Load(dir / "later.png")) << err;
    EXPECT_EQ(early.width, 1280);
    EXPECT_EQ(early.height, 720);
    EXPECT_GT(early.DistinctColours(), 8) << "the background, the title text and the bar show";

    const int earlyBar = early.CountNear(Ravelo::Scenes::SceneKit::Accent);
    const int laterBar = later.CountNear(Ravelo::Scenes::SceneKit::Accent);
    EXPECT_GT(earlyBar, 0) << "the bar shows from the start";
    EXPECT_GT(laterBar, earlyBar + 20 * 100) << "half a game second later the 20 px bar is over 100 px longer";

    // Behind the title a car park: its rows of bays and cars above and below the title are no
    // flat colour, yet calm beside the gold, and what lies behind the title itself stays dark.
    const Engine::Color gold = Ravelo::Scenes::SceneKit::Accent;
    const float goldLuma = 255 * (0.2126f * gold.r + 0.7152f * gold.g + 0.0722f * gold.b);
    for (int top : {30, 540}) {
        std::vector<float> row;
        for (int y = top; y < top + 150; ++y)
            for (int x = 0; x < early.width; ++x) row.push_back(early.Luma(x, y));
        const float mean = early.Mean(0, top, early.width, top + 150);
        float spread = 0;
        for (float l : row) spread += (l - mean) * (l - mean);
        spread = std::sqrt(spread / float(row.size()));
        EXPECT_GT(spread, 15) << "the bays from screen row " << top << " show lines and cars";
        EXPECT_LT(mean, goldLuma / 2) << "the bays from screen row " << top << " are dim beside the title";
    }
    std::vector<float> behindTitle;
    for (int y = 200; y < 320; ++y)
        for (int x = 240; x < 1040; ++x) behindTitle.push_back(early.Luma(x, y));
    std::nth_element(behindTitle.begin(), behindTitle.begin() + behindTitle.size() / 2, behindTitle.end());
    EXPECT_LT(behindTitle[behindTitle.size() / 2], goldLuma / 3) << "the title's rect is mostly dark backdrop";
}

TEST_F(Window, ScreenshotOptionSavesOneFrameAndExits) {
    ASSERT_EQ(Game("--screenshot '" + dir / "shot.png" + "' --seconds 0.3"), 0) << err;
    Picture shot;
    ASSERT_TRUE(shot.Load(dir / "shot.png"));
    EXPECT_EQ(shot.width, 1280);
    // Not the bar's fill: after 0.3 s of a slow build it may still be empty.
    EXPECT_GT(shot.DistinctColours(), 8) << "the background, the title text and the bar's frame show";
}

TEST_F(Window, WithoutAnOpenGl33ContextSaysSoInOneLineAndFails) {
    // Mesa offers no 3.3 core context once its version is held at 2.1.
    EXPECT_EQ(Game("--seconds 1", "MESA_GL_VERSION_OVERRIDE=2.1"), 1);
    EXPECT_NE(err.find("OpenGL 3.3"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace

// The city in free drive, through the game's own menus: a full picture of the world, with the
// sun's shadows in it (pixels much darker than the sunlit ground they lie on).
TEST_F(Window, TheCityFrameShowsTheWorldWithItsShadows) {
    std::ofstream(dir / "city.txt") << "until scene Garage 10\n"
                                       "wait 1\n"
                                       "tap PlayButton\n"
                                       "tap FreeDriveButton\n"
                                       "until scene City 10\n"
                                       "ad close\n"
                                       "wait 1.5\n"
                                       "screenshot " + dir / "city.png" + "\n";
    ASSERT_EQ(Game("--script '" + dir / "city.txt" + "'"), 0) << err;
    Picture city;
    ASSERT_TRUE(city.Load(dir / "city.png")) << err;
    EXPECT_GT(city.DistinctColours(), 600) << "streets, buildings, cars and sky, textured and lit";
    // The lower middle of the picture is the street before the car: sunlit asphalt and, across
    // it, the shadows of what stands along it.
    std::vector<int> luma;
    for (int y = city.height / 2; y < city.height - 80; y += 2)
        for (int x = 0; x < city.width; x += 2) {
            const unsigned char* p = &city.rgb[(std::size_t(y) * city.width + x) * 3];
            luma.push_back((2126 * p[0] + 7152 * p[1] + 722 * p[2]) / 10000);
        }
    std::sort(luma.begin(), luma.end());
    const int dark = luma[luma.size() / 20], bright = luma[luma.size() * 19 / 20];
    EXPECT_LT(dark * 2, bright) << "the darkest twentieth is under half the brightest: shadows";
}

// Reversing on the first career level: the mirror's frame shows round the top centre of the
// picture with a view inside it; driving forward, the same place shows no frame.
TEST_F(Window, WhileReversingTheMirrorShowsAtTheTopCentre) {
    std::ofstream(dir / "mirror.txt") << "until scene Garage 10\n"
                                         "wait 1\n"
                                         "tap PlayButton\n"
                                         "tap CareerButton\n"
                                         "tap Level1\n"
                                         "until scene City 10\n"
                                         "ad close\n"
                                         "axis Vertical 0.6\n"
                                         "wait 0.8\n"
                                         "screenshot " + dir / "forward.png" + "\n"
                                         "axis Vertical -1\n"
                                         "wait 2\n"
                                         "screenshot " + dir / "reverse.png" + "\n";
    ASSERT_EQ(Game("--script '" + dir / "mirror.txt" + "'"), 0) << err;
    const Engine::Rect r = Ravelo::Scenes::MirrorRect;
    const float f = Ravelo::Scenes::MirrorFrameWidth;
    // The frame's pixels (the picture is the canvas's size, rows from the top), and the colours
    // inside it.
    auto look = [&](const Picture& p, int& framePixels, int& colours) {
        auto near = [](unsigned char v, float want) { return std::abs(int(v) - int(want * 255 + 0.5f)) <= 6; };
        const Engine::Color c = Ravelo::Scenes::MirrorFrameColor;
        framePixels = 0;
        std::vector<bool> seen(1 << 15);
        colours = 0;
        for (int y = int(r.y - f); y < int(r.y + r.h + f); ++y)
            for (int x = int(r.x - f); x < int(r.x + r.w + f); ++x) {
                const unsigned char* px = &p.rgb[(std::size_t(p.height - 1 - y) * p.width + x) * 3];
                const bool inside = x >= r.x + 2 && x < r.x + r.w - 2 && y >= r.y + 2 && y < r.y + r.h - 2;
                if (!inside) {
                    framePixels += near(px[0], c.r) && near(px[1], c.g) && near(px[2], c.b);
                } else if (int key = (px[0] >> 3) << 10 | (px[1] >> 3) << 5 | px[2] >> 3; !seen[key]) {
                    seen[key] = true;
                    ++colours;
                }
            }
    };
    Picture forward, reverse;
    ASSERT_TRUE(forward.Load(dir / "forward.png")) << err;
    ASSERT_TRUE(reverse.Load(dir / "reverse.png")) << err;
    ASSERT_EQ(reverse.width, int(Engine::CanvasWidth));
    int frame = 0, colours = 0;
    look(reverse, frame, colours);
    const int bars = int(2 * (r.w + 2 * f) * f + 2 * r.h * f);
    EXPECT_GT(frame, bars * 8 / 10) << "the frame round the mirror";
    EXPECT_GT(colours, 40) << "a picture inside it";
    look(forward, frame, colours);
    EXPECT_LT(frame, bars / 10) << "no frame while driving forward";
}
