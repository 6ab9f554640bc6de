// The window's event loop in this process, on an Xvfb of the test's own: keys, the mouse and
// F12 pushed as window events reach the game the way a player's would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <thread>

#include <stb/stb_image.h>

#include "testing/Harness.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "support/Files.h"
#include "platform/engine/KeyMapping.h"
#include "testing/VirtualDisplay.h"
#include "view/Window.h"

namespace {

// The event starts zeroed and only the scancode names the key. SDL copies the event into its
// queue, so a local is enough; the window's loop picks it up in a later frame.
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

// Starts an X server for each test and points SDL at it through the environment. Members are
// destroyed in reverse order, so the harness and the environment variables go before the server
// they refer to.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp, like a failed ASSERT there, keeps the test's body from running
        // without a display.
        if (View::VirtualDisplay::FindXvfb().empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window cannot be tested here";
        ASSERT_TRUE(_display.Start()) << "Xvfb did not start";
        // The display's name is asked for only after Start. The list builds each variable in place
        // and never moves it when another is added.
        _env.emplace_back("DISPLAY", _display.Name().c_str());
        _env.emplace_back("LIBGL_ALWAYS_SOFTWARE", "1");
        _env.emplace_back("SDL_AUDIODRIVER", "dummy");
    }

    // Runs the window over the harness's scene; at frame n (counted from 1) the step for n runs
    // after that frame was shown. The run ends after the last step.
    void Run(const std::map<int, std::function<void()>>& steps) {
        // Steps are keyed by frame, and the hook returns false at the highest key, after that
        // key's step has run. With steps 2 to 7 the run ends at frame 7. The map must not be
        // empty, since rbegin() is read on every frame.
        int frame = 0;
        int status = View::RunWindow(h.runtime(), View::WindowOptions{}, [&] {
            ++frame;
            if (auto it = steps.find(frame); it != steps.end()) it->second();
            return frame < steps.rbegin()->first;
        });
        // A failed ASSERT returns from Run alone; the calling test carries on with its own checks.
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
    // What a step pushes is handled in a later frame, so presses and releases get steps of their
    // own, and the empty step 7 keeps the loop alive long enough for the last release to be seen.
    Run({{2, [] { PushKey(SDL_SCANCODE_ESCAPE, true); }},
         {3, [&] {
              // The pause counts while Escape is still down; it does not wait for the key to come
              // up.
              EXPECT_EQ(pauses, 1);
              PushKey(SDL_SCANCODE_ESCAPE, false);
              // Window y 660 from the top is canvas y 720 - 660 = 60, inside the play button's
              // 20..100.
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
    // Each starts at the opposite of what is expected, so a step that never ran would fail the
    // test.
    float held = 0, released = 1;
    Run({{2, [] { PushKey(SDL_SCANCODE_UP, true); }},
         // A third of a second of keys held takes the axis all the way up.
         {30, [&] { held = Engine::Input::Axis("Vertical"); }},
         {31, [] { PushKey(SDL_SCANCODE_UP, false); }},
         {60, [&] { released = Engine::Input::Axis("Vertical"); }}});
    EXPECT_FLOAT_EQ(held, 1);
    EXPECT_FLOAT_EQ(released, 0);
}

// What the hook does (a script's commands and screenshots) is not the game's time: a hook that
// takes a quarter of a second leaves the next frame a frame's delta, not the quarter.
TEST_F(WindowEvents, TheHooksTimeIsNotTheGamesTime) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    float afterSlowHook = 0;
    double realBefore = 0;
    // The sleep happens in frame 2's hook, so frame 3's delta is the one that would show it. The
    // 0.2 s limit lies below the 0.25 s slept, while a delta above zero shows that the clock still
    // runs.
    Run({{2, [&] {
              realBefore = Engine::Time::RealNow();
              std::this_thread::sleep_for(std::chrono::milliseconds(250));
          }},
         {3, [&] { afterSlowHook = Engine::Time::Delta(); }}});
    EXPECT_LT(afterSlowHook, 0.2f) << "the quarter second the hook slept counted as game time";
    EXPECT_GT(afterSlowHook, 0.f);
    EXPECT_LT(Engine::Time::RealNow() - realBefore, 0.2) << "nor as the real clock's";
}

TEST_F(WindowEvents, F12SavesAScreenshotInTheWorkingFolder) {
    TestFiles::TempDir dir;
    const auto previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back right after the run,
    // before the temporary folder is destroyed.
    std::filesystem::current_path(dir.path());
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    Run({{2, [] { PushKey(SDL_SCANCODE_F12, true); }}, {3, [] { PushKey(SDL_SCANCODE_F12, false); }}, {4, [] {}}});
    std::filesystem::current_path(previous);
    int pngs = 0;
    // Counts files whose name starts with the prefix, which is what rfind at position 0 tests;
    // each match adds one. Exactly one means that the key's release takes no second picture.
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
              // At half scale, pixel (560, 330) is canvas (1120, 720 - 660 = 60), inside the
              // button.
              PushMouse(560, 330, true);
          }},
         {7, [] { PushMouse(560, 330, false); }},
         {8, [] {}}});
    EXPECT_EQ(plays, 1);
    // This h is the picture's height and hides the fixture's harness from here on.
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info((dir / "half.png").c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
}

}  // namespace

namespace {

// SDL gives a finger's place as fractions of the window, 0 to 1 from the top-left corner, not as
// pixels.
void PushFinger(SDL_EventType type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST_F(WindowEvents, FingersOfATouchScreenBecomeTouchesWithIdsOfTheirOwn) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    std::vector<Engine::Touch> seen;
    // The system's finger ids are arbitrary numbers; the game should see 1 and 2 in the order the
    // fingers came down.
    Run({{2, [] {
              PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
              PushFinger(SDL_FINGERDOWN, 12345, 0.75f, 0.25f);
          }},
         {3, [&] {
              // Copied here because the live list changes as soon as a finger lifts.
              seen = Engine::Input::Touches();
              PushFinger(SDL_FINGERUP, 77, 0.25f, 0.5f);
          }},
         {5, [&] {
              ASSERT_EQ(Engine::Input::Touches().size(), 1u);
              // The finger still down keeps id 2 though it is now the only one; ids do not close
              // up when another is freed.
              EXPECT_EQ(Engine::Input::Touches()[0].id, 2);
              PushFinger(SDL_FINGERDOWN, 99, 0.5f, 0.5f);  // takes the free id
          }},
         {6, [&] {
              // Finger 99 came down last, yet it is listed first, with the id 1 that finger 77
              // gave back.
              ASSERT_EQ(Engine::Input::Touches().size(), 2u);
              EXPECT_EQ(Engine::Input::Touches()[0].id, 1);
          }}});
    ASSERT_EQ(seen.size(), 2u) << "the mouse is touch 0; fingers count from 1";
    EXPECT_EQ(seen[0].id, 1);
    // 0.25 of 1280 is 320, and (1 - 0.5) of 720 is 360.
    EXPECT_EQ(seen[0].position, Engine::Vec2(320, 360));
    EXPECT_EQ(seen[1].id, 2);
    EXPECT_EQ(seen[1].position, Engine::Vec2(960, 540)) << "the screen's y grows upwards";
}

// Virtual joysticks of the system's layer stand in for pads plugged in and pulled out.
TEST_F(WindowEvents, APadPluggedInDrivesAtOnceAndOneWithoutAMappingIsIgnored) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    int pad = -1, unknown = -1;
    SDL_Joystick* joystick = nullptr;
    float driven = 0, afterUnplug = 1;
    bool connected = false, connectedAfter = true;
    // The devices are attached from inside the run, when the window has SDL going; the test does
    // not initialise SDL itself. The gaps of two frames let the loop notice each plug, axis change
    // and unplug before it is checked.
    Run({{2, [&] {
              unknown = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
              pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
          }},
         {4, [&] {
              connected = Engine::Pad::Connected();
              joystick = SDL_JoystickOpen(pad);
              // 32767 is the top of SDL's axis range, a trigger pulled all the way, and should
              // read as 1 on the vertical axis.
              SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
          }},
         {6, [&] {
              driven = Engine::Input::Axis("Vertical");
              // The test's own handle is closed before the device under it is taken away.
              SDL_JoystickClose(joystick);
              SDL_JoystickDetachVirtual(pad);
          }},
         {8, [&] {
              connectedAfter = Engine::Pad::Connected();
              afterUnplug = Engine::Input::Axis("Vertical");
              SDL_JoystickDetachVirtual(unknown);
          }}});
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_TRUE(connected);
    EXPECT_FLOAT_EQ(driven, 1);
    EXPECT_FALSE(connectedAfter);
    // The trigger was never let go, so the axis must fall to 0 because the pad is gone.
    EXPECT_EQ(afterUnplug, 0);
    EXPECT_TRUE(Engine::Log::Contains("game pad \"Virtual Joystick\" has no known button mapping; it is ignored"));
}

}  // namespace
