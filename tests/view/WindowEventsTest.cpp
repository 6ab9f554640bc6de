// The window's event loop in this process, on an Xvfb of the test's own: keys, the mouse and
// F12 pushed as window events reach the game the way a player's would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <list>
#include <map>

#include <stb/stb_image.h>

#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "support/Files.h"
#include "platform/engine/KeyMapping.h"
#include "testing/VirtualDisplay.h"
#include "view/Window.h"

namespace {

void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// x, y in window pixels from the top-left corner.
void PushMouse(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        if (View::VirtualDisplay::FindXvfb().empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window cannot be tested here";
        ASSERT_TRUE(_display.Start()) << "Xvfb did not start";
        _env.emplace_back("DISPLAY", _display.Name().c_str());
        _env.emplace_back("LIBGL_ALWAYS_SOFTWARE", "1");
        _env.emplace_back("SDL_AUDIODRIVER", "dummy");
    }

    // Runs the window over the harness's scene; at frame n (counted from 1) the step for n runs
    // after that frame was shown. The run ends after the last step.
    void Run(const std::map<int, std::function<void()>>& steps) {
        int frame = 0;
        int status = View::RunWindow(h.runtime(), View::WindowOptions{}, [&] {
            ++frame;
            if (auto it = steps.find(frame); it != steps.end()) it->second();
            return frame < steps.rbegin()->first;
        });
        ASSERT_EQ(status, 0);
    }

    View::VirtualDisplay _display;
    std::list<TestFiles::EnvVar> _env;
    Engine::Harness h;
};

TEST_F(WindowEvents, EscapeClicksThePauseButtonAndTheMouseClicksWhatItPresses) {
    int pauses = 0, plays = 0;
    h.Build([&](Engine::Scene& s) {
        auto& pause = s.CreateObject(Engine::PauseButtonName);
        pause.Add<Engine::UiRect>(Engine::Rect{1180, 640, 80, 60});
        pause.Add<Engine::UiButton>().onClick.AddListener([&] { ++pauses; });
        // Canvas (lower-left origin) 1000..1250 x 20..100: window pixels 1000..1250 x 620..700.
        auto& play = s.CreateObject("PlayButton");
        play.Add<Engine::UiRect>(Engine::Rect{1000, 20, 250, 80});
        play.Add<Engine::UiButton>().onClick.AddListener([&] { ++plays; });
    });
    Run({{2, [] { PushKey(SDL_SCANCODE_ESCAPE, true); }},
         {3, [&] {
              EXPECT_EQ(pauses, 1);
              PushKey(SDL_SCANCODE_ESCAPE, false);
              PushMouse(1100, 660, true);
          }},
         {4, [] { PushMouse(1100, 660, false); }},
         {5, [] { PushMouse(20, 20, true); }},
         {6, [] { PushMouse(20, 20, false); }},
         {7, [] {}}});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(plays, 1) << "the press on the play button clicks it; the one on empty canvas nothing";
}

TEST_F(WindowEvents, ArrowKeysDriveTheAxesOverTheFramesOfTheRealClock) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    float held = 0, released = 1;
    Run({{2, [] { PushKey(SDL_SCANCODE_UP, true); }},
         // A third of a second of keys held takes the axis all the way up.
         {30, [&] { held = Engine::Input::Axis("Vertical"); }},
         {31, [] { PushKey(SDL_SCANCODE_UP, false); }},
         {60, [&] { released = Engine::Input::Axis("Vertical"); }}});
    EXPECT_FLOAT_EQ(held, 1);
    EXPECT_FLOAT_EQ(released, 0);
}

TEST_F(WindowEvents, F12SavesAScreenshotInTheWorkingFolder) {
    TestFiles::TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    Run({{2, [] { PushKey(SDL_SCANCODE_F12, true); }}, {3, [] { PushKey(SDL_SCANCODE_F12, false); }}, {4, [] {}}});
    std::filesystem::current_path(previous);
    int pngs = 0;
    for (auto& f : std::filesystem::directory_iterator(dir.path()))
        pngs += f.path().extension() == ".png" && f.path().filename().string().rfind("screenshot-", 0) == 0;
    EXPECT_EQ(pngs, 1);
}

TEST_F(WindowEvents, AResizedWindowScalesTheCanvasForDrawingAndForThePointer) {
    TestFiles::TempDir dir;
    int plays = 0;
    h.Build([&](Engine::Scene& s) {
        auto& play = s.CreateObject("PlayButton");
        play.Add<Engine::UiRect>(Engine::Rect{1000, 20, 250, 80});
        play.Add<Engine::UiButton>().onClick.AddListener([&] { ++plays; });
    });
    // At half size the button covers window pixels 500..625 x 310..350.
    Run({{2, [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 360); }},
         {4, [&] {
              EXPECT_TRUE(View::SaveScreenshot(dir / "half.png"));
              PushMouse(1100, 660, true);  // where the button was before
          }},
         {5, [] { PushMouse(1100, 660, false); }},
         {6, [&] {
              EXPECT_EQ(plays, 0);
              PushMouse(560, 330, true);
          }},
         {7, [] { PushMouse(560, 330, false); }},
         {8, [] {}}});
    EXPECT_EQ(plays, 1);
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info((dir / "half.png").c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
}

}  // namespace
